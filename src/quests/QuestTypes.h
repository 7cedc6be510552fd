#pragma once

namespace ember::quests {

void RegisterQuestTypes();

} // namespace ember::quests
