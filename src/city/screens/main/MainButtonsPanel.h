#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "reactive/Subscriptions.h"
#include "ui/effects/IFlyIconDestination.h"

namespace ember::inline engine {
class Animator;
class Sprite;
} // namespace ember::inline engine

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

class BuildingViewModel;
class CityCore;
class CounterBadge;

// The buttons along the bottom of the main screen. The expedition button takes the camera out to the land, or back
// to the city, and its badge counts what waits on the other side: obstacles ready to be cleared while the city is in
// view, buildings ready to be raised while the land is. In the first city, expeditions are locked until the
// watchtower stands.
class MainButtonsPanel final : public Component, public ui::IFlyIconDestination {
public:
    void Initialize(CityCore& core);
    void Release();

    const Handle<ui::UniversalButton>& QuestBtn() const { return _questBtn; }

    Vec3 GetFlyEndPosition(std::string_view id) const override;
    void NotifyFlyEnd(std::string_view id, const session::IReward& reward) override;

private:
    bool IsExpeditionEnabled() const;
    // Whether the city, and not the land, is in view; so it is without an adventure.
    bool IsCityVisible() const;
    void OnCityVisibility();
    void OnUpdateBlockers();
    void OnBuildingStateChanged();
    int ReadyBlockersCount() const;
    void OnExpeditionClick();

    Handle<ui::UniversalButton> _expeditionBtn;
    const Sprite* _expeditionButtonCityIconSprite = nullptr;
    const Sprite* _expeditionButtonAdventureIconSprite = nullptr;
    const Sprite* _expeditionButtonAdventureLockedIconSprite = nullptr;
    Handle<SceneObject> _expeditionLockedTooltip;
    std::string _expeditionCityTextKey;
    std::string _expeditionAdventureTextKey;
    Handle<CounterBadge> _expeditionCounter;
    Handle<ui::UniversalButton> _resourcesBtn;
    // Has the trigger "add".
    Handle<Animator> _resourcesAnimator;
    Handle<ui::UniversalButton> _heroesBtn;
    Handle<ui::UniversalButton> _questBtn;
    DESCRIBE(MainButtonsPanel, Component, _expeditionBtn, _expeditionButtonCityIconSprite,
             _expeditionButtonAdventureIconSprite, _expeditionButtonAdventureLockedIconSprite, _expeditionLockedTooltip,
             _expeditionCityTextKey, _expeditionAdventureTextKey, _expeditionCounter, _resourcesBtn, _resourcesAnimator,
             _heroesBtn, _questBtn);

    Handle<CityCore> _core;
    // Null where expeditions need none.
    std::shared_ptr<BuildingViewModel> _watchtowerViewModel;
    Tween _expeditionTooltipAnimation;
    Subscriptions _subscriptions;
};

} // namespace ember::city
