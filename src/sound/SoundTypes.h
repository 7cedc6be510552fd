#pragma once

namespace ember::sound {

void RegisterSoundTypes();

} // namespace ember::sound
