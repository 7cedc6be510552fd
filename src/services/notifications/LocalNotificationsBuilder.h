#pragma once

#include "services/notifications/NotificationsPlatform.h"
#include "session/RangeData.h"

#include <array>

namespace ember::services {

class LocalNotificationsConfig;

// A notification that might be scheduled.
struct LocalNotificationModel {
    bool HasNotificationText() const;
    // The key itself, when it has no translation.
    std::string GetTitle() const;
    std::string GetDescription() const;
    std::string ToString() const;

    std::string Id;
    // When it may fire, in seconds from now. An end of -1 is open.
    session::RangeData Range;
    // Lower is placed first.
    int Priority = 0;
    std::string TitleTextId;
    std::string DescriptionTextId;
    LocalNotificationData Data;
    bool ShowOnlyInFirstThreeDays = true;
    // Applied in turn to both translated texts.
    std::vector<Delegate<std::string(std::string)>> ReplaceFuncs;
};

// The moment that a plan is made for.
struct NotificationMoment {
    static NotificationMoment Now();

    // From now to the local midnight that begins a day; today is day 0.
    int64_t DayOffset(int64_t day) const { return day * TimeHelper::DAY_IN_S - SecondsSinceCurrentDay; }

    int64_t SecondsSinceCurrentDay = 0;
    int PlayerLifetimeDay = 0;
    std::array<float, 3> Activity{};
};

namespace LocalNotificationsBuilder {

// The regular reminders and, on a player's first day, two more for each of the next two afternoons.
std::vector<LocalNotificationModel> BuildAllNotificationsList(const LocalNotificationsConfig& config,
                                                              const NotificationMoment& now);

} // namespace LocalNotificationsBuilder
} // namespace ember::services
