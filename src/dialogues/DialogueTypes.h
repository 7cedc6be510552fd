#pragma once

namespace ember::dialogues {

void RegisterDialogueTypes();

} // namespace ember::dialogues
