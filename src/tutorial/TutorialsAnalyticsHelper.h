#pragma once

#include <string_view>

// The milestones of a new player, as analytics events.
namespace ember::tutorial::TutorialsAnalyticsHelper {

// Only the second city is a milestone.
void OnGlobalMapCityButtonPressed(std::string_view cityId);

} // namespace ember::tutorial::TutorialsAnalyticsHelper
