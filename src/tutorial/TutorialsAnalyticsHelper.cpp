/*
 * Turns the milestones of a new player into analytics events. Most functions hand a fixed id to
 * `Send`, which builds the event and names the API type it goes to. The cutscene events take their
 * ids from the cutscene's config and are sent only if it asks for them.
 */
#include "tutorial/TutorialsAnalyticsHelper.h"

#include "cutscenes/CutsceneConfig.h"
#include "services/analytics/AnalyticsHelper.h"

namespace ember::tutorial::TutorialsAnalyticsHelper {

namespace {

// Copies the id into a string of its own, so the event does not depend on the caller's storage.
void Send(std::string_view eventId) {
    services::AnalyticsHelper::SendEvent(services::AnalyticEventData(std::string(eventId)),
                                         services::AnalyticsApiTypes::Varnel);
}

} // namespace

void OnTutorialDigIron() {
    Send("tutorial_dig_iron");
}

void OnTutorialTrainUpgrade() {
    Send("tutorial_train_upgrade");
}

// Passed as a plain function pointer to the first building's script, which calls it as
// construction starts, not when the house stands.
void OnFirstBuildingBuilt() {
    Send("first_house_built");
}

void OnFirstWorkerAssigned() {
    Send("first_house_assigned");
}

void OnSecondBuildingBuilt() {
    Send("second_house_built");
}

void OnSecondWorkerAssigned() {
    Send("second_house_assigned");
}

void OnFirstAdventureCollect() {
    Send("tutorial_dig_board");
}

void OnQuestsUIOpened() {
    Send("tutorial_quest_window_open");
}

void OnQuestFindButtonPressed() {
    Send("tutorial_quest_kitchen_go");
}

void OnKitchenBuilt() {
    Send("tutorial_quest_kitchen_built");
}

void OnKitchenAssigned() {
    Send("kitchen_assigned");
}

void OnQuestRewardTaken() {
    Send("tutorial_quest_kitchen_get_reward");
}

void OnBridgeSearchButtonPressed() {
    Send("tutorial_bridge_search_click");
}

void OnTutorialBridgeEnoughMaterials() {
    Send("tutorial_bridge_enough_materials");
}

void OnCityFinished() {
    Send("complete_first_city");
}

void OnGlobalMapCityButtonPressed(std::string_view cityId) {
    // The whole id is compared: "city2" sends the event, "city1" or "city20" sends nothing.
    if (cityId == "city2")
        Send("tap_second_city");
}

void OnFirstBattleStart() {
    Send("first_fight_start");
}

void OnFirstBattleFinish() {
    Send("first_fight_end");
}

void OnTutorialBridgeBuilt() {
    Send("tutorial_bridge_built");
}

void OnCutsceneStart(const cutscenes::CutsceneConfig& cutscene) {
    if (cutscene.SendAnalyticEvents())
        Send(cutscene.StartEventId());
}

void OnCutsceneFinished(const cutscenes::CutsceneConfig& cutscene, bool isSkipped) {
    // Does not go through `Send`, which has no room for the `skip` parameter.
    if (cutscene.SendAnalyticEvents())
        services::AnalyticsHelper::SendEvent(services::AnalyticEventData(cutscene.EndEventId(), {{"skip", isSkipped}}),
                                             services::AnalyticsApiTypes::Varnel);
}

} // namespace ember::tutorial::TutorialsAnalyticsHelper
