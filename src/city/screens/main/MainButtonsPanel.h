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

// The buttons along the bottom of the main screen. In the first city, expeditions are locked until the watchtower
// stands.
class MainButtonsPanel final : public Component, public ui::IFlyIconDestination {
public:
    void Initialize(CityCore& core);
    void Release();

    const Handle<ui::UniversalButton>& QuestBtn() const { return _questBtn; }

    Vec3 GetFlyEndPosition(std::string_view id) const override;
    void NotifyFlyEnd(std::string_view id, const session::IReward& reward) override;

private:
    bool IsExpeditionEnabled() const;
    void UpdateExpeditionButton();
    void OnExpeditionClick();

    Handle<ui::UniversalButton> _expeditionBtn;
    const Sprite* _expeditionButtonCityIconSprite = nullptr;
    const Sprite* _expeditionButtonAdventureLockedIconSprite = nullptr;
    Handle<SceneObject> _expeditionLockedTooltip;
    std::string _expeditionCityTextKey;
    Handle<ui::UniversalButton> _resourcesBtn;
    // Has the trigger "add".
    Handle<Animator> _resourcesAnimator;
    Handle<ui::UniversalButton> _heroesBtn;
    Handle<ui::UniversalButton> _questBtn;
    DESCRIBE(MainButtonsPanel, Component, _expeditionBtn, _expeditionButtonCityIconSprite,
             _expeditionButtonAdventureLockedIconSprite, _expeditionLockedTooltip, _expeditionCityTextKey,
             _resourcesBtn, _resourcesAnimator, _heroesBtn, _questBtn);

    Handle<CityCore> _core;
    // Null where expeditions need none.
    std::shared_ptr<BuildingViewModel> _watchtowerViewModel;
    Tween _expeditionTooltipAnimation;
    Subscriptions _subscriptions;
};

} // namespace ember::city
