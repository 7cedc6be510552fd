/*
 * Turns the app's pauses into a fresh notification plan. A pause drops the old plan and, if the
 * player allows notifications, has the builder propose candidates, the collector pick and time
 * them, and the platform take the result. The prefs cache records the same plan, so that the next
 * start can tell what has fired.
 */
#include "services/notifications/LocalNotificationsManager.h"

#include "base/Log.h"
#include "services/notifications/LocalNotificationsCollector.h"
#include "session/Configs.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::services {

using session::GameSession;

LocalNotificationsManager::LocalNotificationsManager(std::shared_ptr<INotificationsPlatform> platform)
    : _platform(std::move(platform)) {
    // Whatever an earlier run left scheduled is dropped, as the player is already in the game.
    // Initialize comes before the other platform calls.
    Required(_platform).Initialize();
    _platform->CancelAllScheduledNotifications();
    session::GameLoopHelper::AddOnAppPauseListener(Bind<&LocalNotificationsManager::OnAppPause>(this));
}

void LocalNotificationsManager::Dispose() {
    session::GameLoopHelper::RemoveAppPauseListener(Bind<&LocalNotificationsManager::OnAppPause>(this));
}

void LocalNotificationsManager::ScheduleNotification(std::string title, std::string body, int64_t delaySeconds,
                                                     LocalNotificationData data, bool playSound) {
    // The delay becomes a local wall-clock time in milliseconds: at local second 1000, a delay of
    // 60 gives 1060000.
    const DateTime delivery{(TimeHelper::NowLocalTotalSeconds() + delaySeconds) * 1000, DateTime::Kind::Local};
    _platform->ScheduleNotification(
        {std::move(data), std::move(title), std::move(body), "icon_small_default", delivery, playSound});
}

void LocalNotificationsManager::OnAppPause(bool paused) {
    // Runs on pause and on return, and before the setting is read, so switching notifications off
    // also clears the old plan.
    _platform->CancelAllScheduledNotifications();
    if (paused && GameSession::GetPlayerProgress().SettingsState.NotificationsEnabled)
        ScheduleNotifications();
}

void LocalNotificationsManager::ScheduleNotifications() {
    // The builder and the collector share one moment, so their offsets from now agree.
    const NotificationMoment now = NotificationMoment::Now();
    const auto candidates = LocalNotificationsBuilder::BuildAllNotificationsList(
        GameSession::GetConfigs().GetLocalNotificationsConfig(), now);
    const auto schedules =
        LocalNotificationsCollector(_localNotificationPrefCache, now).GetAllNotifications(candidates);

    Log::Info("Start Schedule LocalNotification, count:{}", schedules.size());
    for (const LocalNotificationSchedule& schedule : schedules) {
        const LocalNotificationModel& model = schedule.Model;
        _localNotificationPrefCache.AddSchedule(model.Id, schedule.ScheduledTime);
        ScheduleNotification(model.GetTitle(), model.GetDescription(), schedule.ScheduledTime, model.Data,
                             schedule.HasSound);
    }
    // Has to follow the loop: it stamps the time from which the recorded delays are counted.
    _localNotificationPrefCache.Save();
}

} // namespace ember::services
