/*
 * Keeps the notification history as one JSON text in the platform's preferences. Construction
 * loads it, moves the plan entries whose time has passed into the shown list and the counters, and
 * saves it again. After that the manager adds new entries and calls Save, which stamps the moment
 * their delays count from.
 */
#include "services/notifications/LocalNotificationsPrefsCache.h"

#include "base/Log.h"
#include "base/Numeric.h"
#include "engine/platform/Platform.h"
#include "foundation/TimeHelper.h"
#include "json/JsonHelper.h"

namespace ember::services {

LocalNotificationsPrefsCache::LocalNotificationsPrefsCache() {
    LoadConfig();
    OnUpdate();
}

bool LocalNotificationsPrefsCache::IsAlreadyShownToday(std::string_view id) const {
    return std::ranges::count(_prefsConfig.ShowedNotifications, id) > 0;
}

int LocalNotificationsPrefsCache::GetShowAmount(const std::string& id) const {
    const auto amount = _prefsConfig.ShowedNotificationsAmount.find(id);
    return amount == _prefsConfig.ShowedNotificationsAmount.end() ? 0 : amount->second;
}

void LocalNotificationsPrefsCache::Save() {
    // Both stamps are renewed on each save, so delays must be relative to the moment of this call.
    _prefsConfig.LastDay = TimeHelper::NowTotalDays();
    _prefsConfig.LastScheduleTime = TimeHelper::NowTotalSeconds();
    try {
        GetPlatform().Prefs().SetString(PrefsKeyID, JsonHelper::SerializeToString(_prefsConfig));
        GetPlatform().Prefs().Save();
    } catch (const std::exception& error) {
        Log::Error("Save LocalNotifications config error: {}", error.what());
        // A record that could not be saved is removed, and the day's data goes with it; the
        // amounts stay in memory.
        GetPlatform().Prefs().DeleteKey(PrefsKeyID);
        ClearCurrentDayData();
    }
}

void LocalNotificationsPrefsCache::LoadConfig() {
    try {
        // No stored text leaves the defaults in place, as on a first start.
        if (const std::string text = GetPlatform().Prefs().GetString(PrefsKeyID); !text.empty())
            _prefsConfig = JsonHelper::Deserialize<LocalNotificationsPrefsConfig>(text);
    } catch (const std::exception& error) {
        Log::Error("Load LocalNotifications config error: {}", error.what());
        GetPlatform().Prefs().DeleteKey(PrefsKeyID);
    }
}

void LocalNotificationsPrefsCache::OnUpdate() {
    // The exchange empties the stored plan while the loop walks the old one. Entries not yet due
    // are dropped too, since the save below moves their base time.
    for (const auto& [id, delay] : std::exchange(_prefsConfig.ScheduledNotifications, {})) {
        // With a save at 1000 and a delay of 600, the entry is still pending at 1600 and counts as
        // fired from 1601. The saturating sum keeps a huge delay from wrapping into the past.
        if (SaturatingAdd(delay, _prefsConfig.LastScheduleTime) >= TimeHelper::NowTotalSeconds())
            continue;
        IncreaseAmount(id);
        if (!IsAlreadyShownToday(id))
            _prefsConfig.ShowedNotifications.push_back(id);
    }
    // Comes after the loop, so what fired before today raises its amount but does not stay in the
    // shown list.
    if (_prefsConfig.LastDay != TimeHelper::NowTotalDays())
        ClearCurrentDayData();
    Save();
}

void LocalNotificationsPrefsCache::IncreaseAmount(const std::string& id) {
    // Three firings leave 2: the first creates the entry at 0, the others add one each.
    if (auto [amount, isNew] = _prefsConfig.ShowedNotificationsAmount.try_emplace(id, 0); !isNew)
        amount.value() = SaturatingAdd(amount.value(), 1);
}

void LocalNotificationsPrefsCache::ClearCurrentDayData() {
    // The new value is built before it is assigned, so the moved amounts survive while the other
    // fields return to their defaults.
    _prefsConfig = {.ShowedNotificationsAmount = std::move(_prefsConfig.ShowedNotificationsAmount)};
}

} // namespace ember::services
