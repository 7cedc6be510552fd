#include "quests/QuestBoardConfig.h"

namespace ember::quests {

std::optional<QuestPlace> QuestBoardConfig::TryGet(std::string_view questId) const {
    std::optional<QuestPlace> place;
    for (const std::vector<QuestConfig>* chain : {&_main, &_side}) {
        for (int number = 1; const QuestConfig& quest : *chain) {
            if (quest.Id() == questId)
                place = {&quest, number};
            ++number;
        }
    }
    return place;
}

} // namespace ember::quests
