#include "tutorial/TutorialsAnalyticsHelper.h"

#include "cutscenes/CutsceneConfig.h"
#include "services/analytics/AnalyticsHelper.h"

namespace ember::tutorial::TutorialsAnalyticsHelper {

namespace {

void Send(std::string_view eventId) {
    services::AnalyticsHelper::SendEvent(services::AnalyticEventData(std::string(eventId)),
                                         services::AnalyticsApiTypes::Varnel);
}

} // namespace

void OnGlobalMapCityButtonPressed(std::string_view cityId) {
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
    if (cutscene.SendAnalyticEvents())
        services::AnalyticsHelper::SendEvent(services::AnalyticEventData(cutscene.EndEventId(), {{"skip", isSkipped}}),
                                             services::AnalyticsApiTypes::Varnel);
}

} // namespace ember::tutorial::TutorialsAnalyticsHelper
