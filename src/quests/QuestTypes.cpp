#include "quests/QuestTypes.h"

#include "base/TypeOf.h"
#include "foundation/BigDouble.h"
#include "quests/QuestBoardConfig.h"
#include "shop/GachaConfig.h"

namespace ember::quests {

void RegisterQuestTypes() {
    // Quests keep big numbers in untyped places, where the save names their type.
    RegisterTypes<QuestBoardConfig, BigDouble>();
}

} // namespace ember::quests
