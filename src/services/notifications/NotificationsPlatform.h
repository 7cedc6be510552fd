#pragma once

#include "base/Task.h"
#include "foundation/TimeHelper.h"

#include <string>

namespace ember::services {

enum class LocalNotificationType { Test, ReturnInGame };

// What a notification carries back into the game.
struct LocalNotificationData {
    LocalNotificationType Type = LocalNotificationType::Test;
    std::string AnalyticsDescription;
};

struct LocalNotification {
    LocalNotificationData Data;
    std::string Title;
    std::string Body;
    std::string SmallIcon;
    DateTime DeliveryTime;
    bool PlaySound = true;
};

// The device's service for notifications that appear while the game is not running.
class INotificationsPlatform {
public:
    virtual ~INotificationsPlatform() = default;

    virtual void Initialize() = 0;
    virtual bool IsAuthorised() const = 0;
    // Ends when the player has answered, whatever the answer.
    virtual Task<> RequestNotificationPermission() = 0;
    virtual void ScheduleNotification(LocalNotification notification) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
};

// For a desktop, which has no such service: it keeps the plan, and delivers nothing.
class FakeLocalNotificationsPlatform final : public INotificationsPlatform {
public:
    const std::vector<LocalNotification>& Plan() const { return _plan; }

    void Initialize() override {}
    bool IsAuthorised() const override { return false; }
    Task<> RequestNotificationPermission() override { return {}; }
    void ScheduleNotification(LocalNotification notification) override { _plan.push_back(std::move(notification)); }
    void CancelAllScheduledNotifications() override { _plan.clear(); }

private:
    std::vector<LocalNotification> _plan;
};

} // namespace ember::services
