#pragma once

#include "services/notifications/LocalNotificationsPrefsCache.h"
#include "services/notifications/NotificationsPlatform.h"
#include "session/IManager.h"

namespace ember::services {

// Schedules the return-visit notifications whenever the game goes to the background, and cancels them when it is back.
class LocalNotificationsManager final : public session::IManager {
public:
    explicit LocalNotificationsManager(std::shared_ptr<INotificationsPlatform> platform);
    void Dispose() override;

    Task<> RequestPermission() { return _platform->RequestNotificationPermission(); }
    void ScheduleNotification(std::string title, std::string body, int64_t delaySeconds, LocalNotificationData data,
                              bool playSound);

private:
    void OnAppPause(bool paused);
    void ScheduleNotifications();

    std::shared_ptr<INotificationsPlatform> _platform;
    LocalNotificationsPrefsCache _localNotificationPrefCache;
};

} // namespace ember::services
