#include "tutorial/TutorialsAnalyticsHelper.h"

#include "services/analytics/AnalyticsHelper.h"

namespace ember::tutorial::TutorialsAnalyticsHelper {

void OnGlobalMapCityButtonPressed(std::string_view cityId) {
    if (cityId == "city2")
        services::AnalyticsHelper::SendEvent(services::AnalyticEventData("tap_second_city"),
                                             services::AnalyticsApiTypes::Varnel);
}

} // namespace ember::tutorial::TutorialsAnalyticsHelper
