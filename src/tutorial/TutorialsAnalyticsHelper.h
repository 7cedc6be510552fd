#pragma once

#include <string_view>

namespace ember::cutscenes {
class CutsceneConfig;
}

// The milestones of a new player, as analytics events.
namespace ember::tutorial::TutorialsAnalyticsHelper {

// The first city's funnel, one step each, sent by the script that leads the player through it.
void OnTutorialDigIron();
void OnTutorialTrainUpgrade();
void OnFirstBuildingBuilt();
void OnFirstWorkerAssigned();
void OnSecondBuildingBuilt();
void OnSecondWorkerAssigned();
void OnFirstAdventureCollect();
void OnQuestsUIOpened();
void OnQuestFindButtonPressed();
void OnKitchenBuilt();
void OnKitchenAssigned();
void OnQuestRewardTaken();
void OnBridgeSearchButtonPressed();
void OnTutorialBridgeEnoughMaterials();
void OnCityFinished();

// Only the second city is a milestone.
void OnGlobalMapCityButtonPressed(std::string_view cityId);
// The first battle of the player's life, as its commands record it.
void OnFirstBattleStart();
void OnFirstBattleFinish();
// Every time a bridge of the map is built.
void OnTutorialBridgeBuilt();
// Sent only for a cutscene that asks for its events.
void OnCutsceneStart(const cutscenes::CutsceneConfig& cutscene);
void OnCutsceneFinished(const cutscenes::CutsceneConfig& cutscene, bool isSkipped);

} // namespace ember::tutorial::TutorialsAnalyticsHelper
