#pragma once

#include "base/Task.h"
#include "city/screens/notifications/BaseCityNotification.h"
#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/SecondOrderDynamics.h"
#include "foundation/SortedQueue.h"

#include <unordered_map>

namespace ember::inline engine {
class Sprite;
}

namespace ember::city {

class CityNotificationPanel;

// The feed of the main screen. A notification waits out its delay, passes its kind's cooldown, queues by priority, and
// joins the stack of cards if it is still true by then. Disabling the feed clears the stack and keeps the queues.
class CityNotificationsPanel final : public Component, public ISubscriber<CityNotificationEvent> {
private:
    using Notification = std::shared_ptr<BaseCityNotification>;
    using Config = BaseCityNotificationConfig;

    struct Slot {
        Handle<CityNotificationPanel> panel;
        // How far below the origin it is.
        SecondOrderDynamics::S offset;
    };

    struct Delayed {
        Notification notification;
        double dueTime = 0;
    };

    struct NotificationsComparer {
        bool operator()(const Notification& a, const Notification& b) const;
    };

    struct DelayedNotificationsComparer {
        bool operator()(const Delayed& a, const Delayed& b) const { return a.dueTime < b.dueTime; }
    };

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnEvent(const CityNotificationEvent& event) override;

    Task<> LoadIcon(const Config* config);
    void AddToQueue(Notification notification);
    void MoveStack();
    void ShowNextNotification();
    bool MayShow(BaseCityNotification& notification) const;

    void GrowPool();
    Handle<CityNotificationPanel> CreateNotificationPanel();
    void ShowNotificationPanel(CityNotificationPanel& panel, const Sprite* icon);
    void OnClick(CityNotificationPanel& panel);
    void HideNotificationPanel(CityNotificationPanel& panel);
    Task<> RetireNotificationPanel(Handle<CityNotificationPanel> panel);
    void DestroyNotificationPanel(CityNotificationPanel& panel);

    int _maxNotifications = 3;
    // A card's entrance, which is added to its time on screen, and its exit.
    float _showingDuration = 0.5f;
    float _hidingDuration = 0.25f;
    // From one card's top to the next one's.
    float _spacing = 0;
    // It stands where the first card goes.
    Handle<CityNotificationPanel> _template;
    SecondOrderDynamics::Settings _dynamics{5, 0.2f, -1};
    DESCRIBE(CityNotificationsPanel, Component, _maxNotifications, _showingDuration, _hidingDuration, _spacing,
             _template, _dynamics);

    std::vector<Handle<CityNotificationPanel>> _pool;
    std::vector<Slot> _active;
    SortedQueue<Notification, NotificationsComparer> _queue;
    SortedQueue<Delayed, DelayedNotificationsComparer> _delayed;
    // Until when each kind is refused.
    std::unordered_map<const Config*, double> _cooldown;
    // Null for an icon that could not be loaded.
    std::unordered_map<const Config*, const Sprite*> _iconsCache;
    Vec2 _origin;
    double _lastShowingTime = 0;
};

} // namespace ember::city
