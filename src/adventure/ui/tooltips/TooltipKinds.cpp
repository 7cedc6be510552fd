/*
 * Fills the widgets of four tooltip views from their models and keeps them current while they are
 * shown. A view's ShowInitiation runs the base step first, then reads its model, paints the
 * widgets and binds the button; HideInitiation undoes the bindings before the base step plays the
 * shrinking. In between, changes arrive by an observed property, by a per-frame listener or by
 * game events, depending on the kind. What a view has subscribed to must be released in its hide,
 * or the callback would go on reaching a view that is no longer shown.
 */
#include "adventure/ui/tooltips/TooltipKinds.h"

#include "adventure/AdventureContext.h"
#include "adventure/ResourcesManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "session/Descriptions.h"
#include "session/GameLoopHelper.h"
#include "session/Reward.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>

namespace ember::adventure {
namespace {

// True picks the normal sprite and false the disabled one. A prefab without a background is
// accepted and left as it is.
void SetBackground(const Handle<Image>& background, const Sprite* normal, const Sprite* disabled, bool state) {
    if (background)
        background->SetOverrideSprite(state ? normal : disabled);
}

} // namespace

BlockerTooltipModel::BlockerTooltipModel(IAdventureContext& context, TooltipTapCallback tapCallback,
                                         Handle<const IObservableProperty<bool>> checkMarkState)
    : WorldTooltipModel(context, std::move(tapCallback)), CheckMarkState(std::move(checkMarkState)) {}

GeneratorTooltipModel::GeneratorTooltipModel(Handle<IEntity> entity, std::shared_ptr<const session::RewardBase> reward,
                                             IAdventureContext& context,
                                             Handle<const IObservableProperty<int>> currentTicks,
                                             TimeFunction startTime, TimeFunction currentTime, int64_t tickDuration,
                                             int maxTicks, TooltipTapCallback tapCallback)
    : WorldTooltipModel(context, std::move(tapCallback)),
      _entity(std::move(entity)),
      _maxTicks(maxTicks),
      _currentTicks(std::move(currentTicks)),
      _startTime(std::move(startTime)),
      _currentTime(std::move(currentTime)),
      _tickDuration(tickDuration),
      _reward(std::move(reward)) {}

// Divides the time since the start by the whole cycle. With 4 ticks of 30 and 45 elapsed, the
// cycle is 120 and the result 0.375. A current time before the start gives 0, and one past the end
// of the cycle stays at 1.
float GeneratorTooltipModel::Progress() const {
    const int64_t elapsed = CurrentTime() - StartTime();
    const int64_t cycle = int64_t(_maxTicks) * _tickDuration;
    // A cycle of no length cannot be divided by, so it counts as full as soon as any time has
    // passed and as empty until then.
    if (cycle <= 0)
        return elapsed > 0 ? 1.f : 0.f;
    return std::clamp(float(elapsed) / float(cycle), 0.f, 1.f);
}

BasePriceTooltipModel::BasePriceTooltipModel(Handle<IEntity> entity, city::CityPrices prices,
                                             IAdventureContext& context, TooltipTapCallback tapCallback)
    : WorldTooltipModel(context, std::move(tapCallback)), _entity(std::move(entity)), _prices(std::move(prices)) {
    // The check is chosen once, here, and CheckPrice runs it afresh on each call. The lambda holds
    // a plain pointer that does not own the manager, so it may be called only while the manager
    // lives.
    if (const ResourcesManager* manager = context.ResourcesManager())
        _checkPrice = [manager](const city::CityPrices& all) { return manager->Test(all); };
    else
        _checkPrice = [](const city::CityPrices& all) {
            // Without a manager each price answers for itself and all must agree; an empty list
            // passes.
            return std::ranges::all_of(all, [](const auto& price) { return price->Check(); });
        };
}

SimpleTooltipModel::SimpleTooltipModel(IAdventureContext& context, TooltipTapCallback tapCallback,
                                       Handle<const IObservableProperty<bool>> state,
                                       std::function<const Sprite*()> icon,
                                       std::function<localization::LocaleData()> text)
    : WorldTooltipModel(context, std::move(tapCallback)),
      Icon(std::move(icon)),
      Text(std::move(text)),
      State(std::move(state)) {}

void BlockerTooltip::OnCheckState(bool state) {
    if (_checkMark)
        _checkMark->SetActive(state);
}

Task<> BlockerTooltip::ShowInitiation(ember::CancellationToken token) {
    co_await WorldTooltip::ShowInitiation(token);
    // The view keeps its own handle to the property, so that the hide unsubscribes from the very
    // one subscribed to here without reading the model again.
    _followed = ModelAs<BlockerTooltipModel>().CheckMarkState;
    if (_followed)
        _followed->SubscribeAndInvoke(Bind<&BlockerTooltip::OnCheckState>(this));
    _button->SetCallback(Bind<&BlockerTooltip::OnButtonClick>(this));
}

Task<> BlockerTooltip::HideInitiation(ember::CancellationToken token) {
    // The member is emptied as it is read, so a hide that follows another, or that comes before
    // any show, finds nothing to release.
    if (const auto followed = std::exchange(_followed, nullptr))
        followed->Unsubscribe(Bind<&BlockerTooltip::OnCheckState>(this));
    // Unbound before the base step, which takes time to shrink the view; a press during the
    // shrinking then starts nothing.
    _button->SetCallback(nullptr);
    co_await WorldTooltip::HideInitiation(token);
}

// Every frame, for the fill; the count's text is made again only when another tick has been produced.
void GeneratorTooltip::UpdateProgress() {
    const GeneratorTooltipModel& model = ModelAs<GeneratorTooltipModel>();
    // An empty `_shownTicks` differs from every number, so the first call after a reset writes the
    // text even for 0 ticks.
    if (const int ticks = model.CurrentTicks().Value(); _shownTicks != ticks) {
        // The model's reward is for a single tick, so what is shown is a multiplied copy: 3 ticks
        // of a reward of 20 read as 60. The model's own reward stays unchanged.
        const std::shared_ptr<session::RewardBase> produced = model.Reward().CloneMultiplied(ticks);
        _rewardCounter->SetText(
            produced->GetDescription(session::RewardDescriptionType::Common).CountText().GetLocalizedText());
        _shownTicks = ticks;
    }
    // Unlike the text, the fill moves between ticks and so is set on each call.
    _progressIcon->SetFillAmount(model.Progress());
}

Task<> GeneratorTooltip::ShowInitiation(ember::CancellationToken token) {
    co_await WorldTooltip::ShowInitiation(token);
    const session::RewardDescription description =
        ModelAs<GeneratorTooltipModel>().Reward().GetDescription(session::RewardDescriptionType::Common);
    const Sprite* icon = co_await description.GetIconSprite(token);
    _rewardIcon->SetOverrideSprite(icon);
    // The view may be shown again with another model whose tick count happens to equal the last
    // one shown; without the reset the old reward's text would stay.
    _shownTicks.reset();
    UpdateProgress();
    _button->SetCallback(Bind<&GeneratorTooltip::OnButtonClick>(this));
    // Added last, when the icon has loaded and the first progress is drawn, so that no frame
    // updates a view still being filled.
    session::GameLoopHelper::AddOnUpdateListener(Bind<&GeneratorTooltip::UpdateProgress>(this));
}

Task<> GeneratorTooltip::HideInitiation(ember::CancellationToken token) {
    // Removed first, because the listener reads the model on every frame and the base step below
    // spans many frames.
    session::GameLoopHelper::RemoveOnUpdateListener(Bind<&GeneratorTooltip::UpdateProgress>(this));
    _button->SetCallback(nullptr);
    co_await WorldTooltip::HideInitiation(token);
}

void GeneratorTooltip::OnDestroyed() {
    // Covers a view destroyed without its hide having run; the game loop would otherwise keep a
    // listener bound to a destroyed object.
    session::GameLoopHelper::RemoveOnUpdateListener(Bind<&GeneratorTooltip::UpdateProgress>(this));
    WorldTooltip::OnDestroyed();
}

// Nothing is cached: the model tests its prices again on each call, so a repaint shows what can be
// paid at that moment.
bool PriceTooltip::State() const {
    return ModelAs<BasePriceTooltipModel>().CheckPrice();
}

void PriceTooltip::UpdateBackground() {
    SetBackground(_background, _normalBackSprite, _disabledBackSprite, State());
}

void PriceTooltip::OnTooltipTap() {
    if (WorldTooltipsController* controller = TooltipsController())
        controller->ResetTooltip(Handle<ITooltipTarget>(ModelAs<BasePriceTooltipModel>().Entity()));
    WorldTooltip::OnTooltipTap();
}

Task<> PriceTooltip::ShowInitiation(ember::CancellationToken token) {
    co_await WorldTooltip::ShowInitiation(token);
    // Only the first price supplies the icon and the count, while State tests the whole list. With
    // two prices of which only the second cannot be paid, the first is shown on the disabled
    // background. The list must hold at least one price.
    const session::PriceDescription description =
        At(ModelAs<BasePriceTooltipModel>().Prices(), 0)->GetDescription(session::PriceDescriptionType::Short);
    _image->SetSprite(co_await description.GetIconSprite(token));
    UpdateBackground();
    if (_count)
        _count->SetText(description.CountText().GetLocalizedText());
    _button->SetCallback(Bind<&PriceTooltip::OnButtonClick>(this));
}

Task<> PriceTooltip::HideInitiation(ember::CancellationToken token) {
    _button->SetCallback(nullptr);
    co_await WorldTooltip::HideInitiation(token);
}

// An item count matters only if at least one price is paid in items. The background is then
// decided again from all the prices, not just from the item that changed.
void PriceTooltip::OnEvent(const session::ItemCountChangedLogicEvent&) {
    const auto& prices = ModelAs<BasePriceTooltipModel>().Prices();
    if (std::ranges::any_of(prices,
                            [](const auto& price) { return dynamic_cast<const city::CityItemPrice*>(&*price); }))
        UpdateBackground();
}

// The counterpart for city resources: a list made up of item prices alone is not tested again
// here.
void PriceTooltip::OnEvent(const city::ResourceCountChangedEvent&) {
    const auto& prices = ModelAs<BasePriceTooltipModel>().Prices();
    if (std::ranges::any_of(prices,
                            [](const auto& price) { return dynamic_cast<const city::ICityResource*>(&*price); }))
        UpdateBackground();
}

void SimpleTooltip::SetState(bool state) {
    SetBackground(_background, _normalBackSprite, _disabledBackSprite, state);
}

Task<> SimpleTooltip::ShowInitiation(ember::CancellationToken token) {
    co_await WorldTooltip::ShowInitiation(token);
    const SimpleTooltipModel& model = ModelAs<SimpleTooltipModel>();
    // Icon and text are functions called once per show, so what they would return later is not
    // followed; only the state is. A missing function or widget leaves the prefab's own look.
    if (_icon && model.Icon)
        _icon->SetOverrideSprite(model.Icon());
    if (_text && model.Text)
        _text->SetText(model.Text().GetLocalizedText());
    // The current value is applied by hand, as the subscription below is for later changes.
    // Without a state the background is never touched.
    if (model.State)
        SetState(model.State->Value());
    _button->SetCallback(Bind<&SimpleTooltip::OnButtonClick>(this));
    // The assignment inside the condition is intended: it keeps the handle for the hide and skips
    // the subscription when the model has no state.
    if ((_followed = model.State))
        _followed->Subscribe(Bind<&SimpleTooltip::OnStateChanged>(this));
}

Task<> SimpleTooltip::HideInitiation(ember::CancellationToken token) {
    if (const auto followed = std::exchange(_followed, nullptr))
        followed->Unsubscribe(Bind<&SimpleTooltip::OnStateChanged>(this));
    _button->SetCallback(nullptr);
    co_await WorldTooltip::HideInitiation(token);
}

} // namespace ember::adventure
