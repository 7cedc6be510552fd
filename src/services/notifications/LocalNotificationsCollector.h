#pragma once

#include "services/notifications/LocalNotificationsBuilder.h"

namespace ember::services {

class LocalNotificationsPrefsCache;

// A notification placed on one day. Times are seconds from now.
struct LocalNotificationSchedule {
    LocalNotificationModel Model;
    // The part of the model's window that the day allows.
    session::RangeData TimeRange;
    int64_t ScheduledTime = 0;
    bool HasSound = true;
};

// Decides which notifications fire and when: by day only, half an hour apart, silent at the day's edges, and no more
// in a day than the player's age and habits allow.
class LocalNotificationsCollector {
public:
    LocalNotificationsCollector(const LocalNotificationsPrefsCache& cache, NotificationMoment now)
        : _cache(cache), _now(now) {}

    std::vector<LocalNotificationSchedule> GetAllNotifications(std::vector<LocalNotificationModel> candidates) const;
    std::array<int, 3> GetNotificationsAmountForFirstThreeDays() const;

private:
    using Schedules = std::vector<LocalNotificationSchedule>;
    class SchedulePack;

    int64_t EndOfThirdDay() const { return _now.DayOffset(3) - 1; }
    void FilterInvalidNotifications(std::vector<LocalNotificationModel>& models) const;
    std::string_view ReasonToReject(const LocalNotificationModel& model) const;
    void FillAllPossibleNotificationSchedules(SchedulePack& pack, const LocalNotificationModel& model) const;
    void DistributeSchedulesWithin3DaysPeriod(SchedulePack& pack) const;

    const LocalNotificationsPrefsCache& _cache;
    NotificationMoment _now;
};

} // namespace ember::services
