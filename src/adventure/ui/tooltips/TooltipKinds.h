#pragma once

#include "adventure/ui/tooltips/WorldTooltip.h"
#include "city/economy/CityPrices.h"
#include "reactive/ObservableProperty.h"
#include "session/SessionEvents.h"

#include <optional>

namespace ember::inline engine {
class Image;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::localization {
class LocaleData;
}

namespace ember::session {
class RewardBase;
}

namespace ember::city {
struct ResourceCountChangedEvent;
}

namespace ember::ui {
class UniversalButton;
}

// The tooltips over the map's entities: an obstacle's, with a mark while it can be worked; a generator's, filling as
// it produces; a price, red while it cannot be paid; and a plain one, with an optional icon, text and state. Each
// binds its widgets when its show begins and lets them go when its hide does.
namespace ember::adventure {

class IEntity;

class BlockerTooltipModel final : public WorldTooltipModel {
public:
    BlockerTooltipModel(IAdventureContext& context, TooltipTapCallback tapCallback,
                        Handle<const IObservableProperty<bool>> checkMarkState);

    // Whether the obstacle is ready to be worked.
    Handle<const IObservableProperty<bool>> CheckMarkState;
};

class GeneratorTooltipModel final : public WorldTooltipModel {
public:
    using TimeFunction = std::function<int64_t()>;

    GeneratorTooltipModel(Handle<IEntity> entity, std::shared_ptr<const session::RewardBase> reward,
                          IAdventureContext& context, Handle<const IObservableProperty<int>> currentTicks,
                          TimeFunction startTime, TimeFunction currentTime, int64_t tickDuration, int maxTicks,
                          TooltipTapCallback tapCallback);

    const Handle<IEntity>& Entity() const { return _entity; }
    int MaxTicks() const { return _maxTicks; }
    const IObservableProperty<int>& CurrentTicks() const { return *_currentTicks; }
    int64_t StartTime() const { return _startTime(); }
    int64_t CurrentTime() const { return _currentTime(); }
    // In the unit of the two times.
    int64_t TickDuration() const { return _tickDuration; }
    // Of one tick.
    const session::RewardBase& Reward() const { return *_reward; }

    // The share of the cycle that has passed, from 0 to 1.
    float Progress() const;

private:
    Handle<IEntity> _entity;
    int _maxTicks;
    Handle<const IObservableProperty<int>> _currentTicks;
    TimeFunction _startTime;
    TimeFunction _currentTime;
    int64_t _tickDuration;
    std::shared_ptr<const session::RewardBase> _reward;
};

class BasePriceTooltipModel : public WorldTooltipModel {
public:
    // Prices are tested with the adventure's charges, as an interaction would be.
    BasePriceTooltipModel(Handle<IEntity> entity, city::CityPrices prices, IAdventureContext& context,
                          TooltipTapCallback tapCallback);

    const Handle<IEntity>& Entity() const { return _entity; }
    const city::CityPrices& Prices() const { return _prices; }
    bool CheckPrice() const { return _checkPrice(_prices); }

private:
    Handle<IEntity> _entity;
    city::CityPrices _prices;
    std::function<bool(const city::CityPrices&)> _checkPrice;
};

class PriceTooltipModel final : public BasePriceTooltipModel {
public:
    using BasePriceTooltipModel::BasePriceTooltipModel;
};

class SimpleTooltipModel final : public WorldTooltipModel {
public:
    SimpleTooltipModel(IAdventureContext& context, TooltipTapCallback tapCallback,
                       Handle<const IObservableProperty<bool>> state, std::function<const Sprite*()> icon = nullptr,
                       std::function<localization::LocaleData()> text = nullptr);

    std::function<const Sprite*()> Icon;
    std::function<localization::LocaleData()> Text;
    Handle<const IObservableProperty<bool>> State;
};

class BlockerTooltip final : public WorldTooltip {
public:
    void OnCheckState(bool state);

private:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;
    void OnButtonClick() { OnTooltipTap(); }

    Handle<ui::UniversalButton> _button;
    Handle<SceneObject> _checkMark;
    DESCRIBE(BlockerTooltip, WorldTooltip, _button, _checkMark);

    Handle<const IObservableProperty<bool>> _followed;
};

class GeneratorTooltip final : public WorldTooltip {
public:
    void UpdateProgress();

private:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;
    void OnDestroyed() override;
    void OnButtonClick() { OnTooltipTap(); }

    Handle<ui::UniversalButton> _button;
    Handle<Image> _rewardIcon;
    Handle<engine::Text> _rewardCounter;
    Handle<Image> _progressIcon;
    DESCRIBE(GeneratorTooltip, WorldTooltip, _button, _rewardIcon, _rewardCounter, _progressIcon);

    std::optional<int> _shownTicks;
};

class PriceTooltip final : public WorldTooltip,
                           public ISubscriber<session::ItemCountChangedLogicEvent, city::ResourceCountChangedEvent> {
public:
    // Whether the prices can be paid now.
    bool State() const;
    void UpdateBackground();
    // Restarts the timer first, so that a press keeps it in view.
    void OnTooltipTap() override;

private:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;
    void OnEvent(const session::ItemCountChangedLogicEvent& event) override;
    void OnEvent(const city::ResourceCountChangedEvent& event) override;
    void OnButtonClick() { OnTooltipTap(); }

    Handle<ui::UniversalButton> _button;
    Handle<Image> _background;
    const Sprite* _normalBackSprite = nullptr;
    const Sprite* _disabledBackSprite = nullptr;
    Handle<engine::Text> _count;
    Handle<Image> _image;
    DESCRIBE(PriceTooltip, WorldTooltip, _button, _background, _normalBackSprite, _disabledBackSprite, _count, _image);
};

class SimpleTooltip final : public WorldTooltip {
public:
    void SetState(bool state);

private:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;
    void OnStateChanged(bool newState) { SetState(newState); }
    void OnButtonClick() { OnTooltipTap(); }

    Handle<ui::UniversalButton> _button;
    Handle<Image> _icon;
    Handle<engine::Text> _text;
    Handle<Image> _background;
    const Sprite* _normalBackSprite = nullptr;
    const Sprite* _disabledBackSprite = nullptr;
    DESCRIBE(SimpleTooltip, WorldTooltip, _button, _icon, _text, _background, _normalBackSprite, _disabledBackSprite);

    Handle<const IObservableProperty<bool>> _followed;
};

} // namespace ember::adventure
