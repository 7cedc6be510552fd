#pragma once

namespace ember::quests {

void RegisterQuestTypes();
// In the screens' own file, which has their widgets' types.
void RegisterQuestScreenTypes();

} // namespace ember::quests
