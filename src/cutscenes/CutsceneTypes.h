#pragma once

namespace ember::cutscenes {

void RegisterCutsceneTypes();

} // namespace ember::cutscenes
