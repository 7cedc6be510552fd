#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class Image;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

class BaseCityNotification;

// One card of the notification feed, which pools them. Its object takes the name of the kind that it shows.
class CityNotificationPanel final : public Component {
public:
    Event<CityNotificationPanel&> OnClick;

    // Null while the card is idle or hiding.
    std::shared_ptr<BaseCityNotification> Notification;
    // When it starts hiding, by the engine's clock.
    double Timer = 0;
    bool IsInPool = false;

    void Click() { OnClick(*this); }
    // Of its `Notification`. The icon may be null.
    void PlayShowingAnimation(const Sprite* icon);
    void PlayHidingAnimation();
    void Disable();

private:
    void OnCreated() override;
    std::string Localize(const std::string& key) const;

    Handle<ui::UniversalButton> _button;
    Handle<Image> _icon;
    Handle<Text> _title;
    Handle<Text> _description;
    // Has the states "Appear" and "Disappear".
    Handle<Animator> _animator;
    // These stand round the notification's value.
    std::string _valuePrefix;
    std::string _valueSuffix;
    DESCRIBE(CityNotificationPanel, Component, _button, _icon, _title, _description, _animator, _valuePrefix,
             _valueSuffix);
};

} // namespace ember::city
