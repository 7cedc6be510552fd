#pragma once

#include "base/Handle.h"
#include "city/config/CityNotificationsConfig.h"
#include "city/viewmodels/CityNews.h"
#include "foundation/GlobalEventManager.h"
#include "session/IManager.h"

namespace ember::city {

class BaseCityNotification;

// The way to the notification feed. It hands each notification over in the next frame, or once it is no longer paused,
// and raises those that report the view models' news.
class CityNotificationsManager final : public session::IManager, public ISubscriber<CityNewsEvent> {
public:
    CityNotificationsManager();
    void Dispose() override;

    template <class Kind>
    static void Notify() {
        Notify(CreateNotification<Kind>());
    }
    // Null is ignored.
    static void Notify(std::shared_ptr<BaseCityNotification> notification);

    // Null while no city is loaded or loading, and for a kind that has no configuration.
    template <class Kind>
    static std::shared_ptr<Kind> CreateNotification() {
        const auto notification = std::make_shared<Kind>();
        const auto* config = Configs().GetConfig<typename Kind::ConfigType>();
        return config && BindToCity(*notification, *config) ? notification : nullptr;
    }

private:
    friend class NotificationsPause;

    static const CityNotificationsConfig& Configs();
    static bool BindToCity(BaseCityNotification& notification, const BaseCityNotificationConfig& config);

    void OnEvent(const CityNewsEvent& event) override;
    void Pause() { ++_paused; }
    void Unpause();
    void Send(std::shared_ptr<BaseCityNotification> notification);
    void Deliver(std::shared_ptr<BaseCityNotification> notification);

    // Held back, oldest first.
    std::vector<std::shared_ptr<BaseCityNotification>> _notifications;
    int _paused = 0;
};

// Holds notifications back for as long as it lives. It may outlive the session.
class NotificationsPause {
public:
    NotificationsPause();
    NotificationsPause(const NotificationsPause&) = delete;
    ~NotificationsPause();

private:
    Handle<CityNotificationsManager> _manager;
};

} // namespace ember::city
