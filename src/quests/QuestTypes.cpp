/*
 * Registers the quest system's types in one call: the board's configs and saved values, then the
 * task kinds, then the quest actions, and last the types of the quest screens. Content and saves
 * refer to such types by name.
 */
#include "quests/QuestTypes.h"

#include "base/TypeOf.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/config/HeroConfig.h"
#include "cutscenes/CutsceneConfig.h"
#include "engine/render/Sprite.h"
#include "foundation/BigDouble.h"
#include "quests/AdventureQuestModels.h"
#include "quests/QuestActions.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "shop/GachaConfig.h"

namespace ember::quests {

void RegisterQuestTypes() {
    // Quests keep big numbers in untyped places, where the save names their type.
    RegisterTypes<QuestBoardConfig, QuestTaskTypesConfig, QuestTemplatesConfig, BigDouble,
                  AdventureDestroyByTagItemData>();
    // Content names a task by its class, so a new kind must be added here too. The shared shapes,
    // such as QuestTaskCount and QuestTaskNamed, are left out because content names only kinds.
    RegisterTypes<QuestTaskAssignWorker, QuestTaskCitizensCap, QuestTaskCitizenEat, QuestTaskCollectResource,
                  QuestTaskCollectResourceTimed, QuestTaskResourceCap, QuestTaskResourceTotal, QuestTaskSunrise,
                  QuestTaskBuildingConstruct, QuestTaskBuildingLevelUp, QuestTaskBuildingUpgrade,
                  QuestTaskAdventureDestroyByTag, QuestTaskAdventureEnergySpent, QuestTaskAdventureUnlockFogByZoneId,
                  QuestTaskHeroAnyLevelUp, QuestTaskHeroIdLevelUp, QuestTaskWinBattleCount, QuestTaskWinBattleId,
                  QuestTaskOpenChestCount, QuestTaskOpenChestId, QuestTaskWatchAds, QuestTaskCompleteTutorial>();
    // The nested State of QuestActionDeferredUnlockHighFog is a type of its own, so it is listed
    // beside its action.
    RegisterTypes<QuestActionChangeHeroHidden, QuestActionCutscene, QuestActionDebugLog, QuestActionStartDisaster,
                  QuestActionStopDisaster, QuestActionDeferredUnlockHighFog, QuestActionDeferredUnlockHighFog::State,
                  QuestActionDestroyEntity, QuestActionShowEntityPermanentArrowEntity,
                  QuestActionHideEntityPermanentArrowEntity, QuestActionShowBuildingPermanentArrowEntity,
                  QuestActionHideBuildingPermanentArrowEntity, QuestActionShowGoalTooltip, QuestActionUnlockHighFog,
                  QuestActionUnlockLowFog>();
    // Called from here so that a caller of RegisterQuestTypes need not know about the screens.
    RegisterQuestScreenTypes();
}

} // namespace ember::quests
