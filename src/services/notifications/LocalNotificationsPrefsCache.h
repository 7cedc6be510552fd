#pragma once

#include "base/Describe.h"
#include "base/OrderedMap.h"

#include <string>

namespace ember::services {

struct LocalNotificationsPrefsConfig {
    // Of the last save, in days and in seconds since the Unix epoch.
    int64_t LastDay = 0;
    int64_t LastScheduleTime = 0;
    // By id, the delay from `LastScheduleTime`.
    OrderedMap<std::string, int64_t> ScheduledNotifications;
    // Those that fired on `LastDay`.
    std::vector<std::string> ShowedNotifications;
    OrderedMap<std::string, int> ShowedNotificationsAmount;
    DESCRIBE(LocalNotificationsPrefsConfig, void, LastDay, LastScheduleTime, ScheduledNotifications,
             ShowedNotifications, ShowedNotificationsAmount);
};

// Remembers, in the preferences, which notifications were scheduled and which have fired. One has fired when its time
// has passed by the next start, delivered or not.
class LocalNotificationsPrefsCache {
public:
    static constexpr char PrefsKeyID[] = "varnel.localnotifications.config";

    LocalNotificationsPrefsCache();

    bool IsAlreadyShownToday(std::string_view id) const;
    // The first firing counts as 0.
    int GetShowAmount(const std::string& id) const;
    void AddSchedule(const std::string& id, int64_t delay) { _prefsConfig.ScheduledNotifications[id] = delay; }
    void Save();

private:
    void LoadConfig();
    void OnUpdate();
    void IncreaseAmount(const std::string& id);
    void ClearCurrentDayData();

    LocalNotificationsPrefsConfig _prefsConfig;
};

} // namespace ember::services
