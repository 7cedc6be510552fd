/*
 * Runs the shop screen from opening to closing. It fills the groups, jumps to the requested one
 * and fades in; after that, currency taps and snap events scroll the list, and item changes
 * refresh the panels and may close the screen. The scroll and the closing fade both go through
 * BlockInputDuring, which holds an input block for the life of the tween.
 */
#include "shop/screens/BankUI.h"

#include "adventure/AdventureManager.h"
#include "base/Log.h"
#include "city/screens/main/CurrencyPanel.h"
#include "city/screens/main/EnergyPanel.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScrollView.h"
#include "engine/tween/CanvasTweens.h"
#include "foundation/AsyncTaskExtensions.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/InternalInputBlockerManager.h"
#include "shop/BankConfig.h"
#include "shop/ads/AdsServiceManager.h"
#include "shop/screens/BankItemViews.h"
#include "shop/screens/GachaViews.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {
namespace {

using session::GameSession;
using ui::EventSystemContainer;

constexpr float FadeInSeconds = 0.5f;
constexpr float FadeOutSeconds = 0.3f;
constexpr float SnapSeconds = 1;

} // namespace

Task<> BankUI::InitializeInternal() {
    const BankConfig& bank = GameSession::GetConfigs().GetBankConfig();
    _closeBtn->SetCallback(ToAction(Bind<&BankUI::TweenOutAndClose>(this)));
    _coins->Initialize(bank.IngameBankConfigs());
    // Not awaited, as it may have to load a city config and the other groups need not wait for
    // that.
    SafeForget(_chests->Initialize());
    _crystals->Initialize(bank.InappBankConfigs());
    for (const Handle<city::CurrencyPanel>& currency : _currencies)
        currency->Initialize(Bind<&BankUI::OnCurrencyClick>(this));
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    // The shop can open with no adventure manager; the panel is then given a null context.
    _energyPanel->Initialize(adventure ? &adventure->Context() : nullptr);
    services::AnalyticsHelper::OnBankOpen(OpenSource());

    // The groups have just been filled, and the snap measures where they stand, so the layout has
    // to be settled first.
    _scrollRect->Content().ResolveLayout();
    SnapToImmediate(Model<BankUIModel>().GroupId);
    GetCanvasGroup()->SetAlpha(0);
    co_await TweenAlpha(GetCanvasGroup(), 1, FadeInSeconds).Wait(DestroyToken());
}

// Moves the current position by the distance between the two tops, as a share of the scroll range.
// At position 1 with a range of 1000 and a group 400 below the window's top, the result is 1 - 400
// / 1000 = 0.6. A group 1300 below would give -0.3, which is clamped to 0, the end of the list.
float BankUI::GetScrollContentNormalizedPositionByGroupId(BankGroupId groupId) const {
    const float range = _scrollRect->Range().y;
    // The content fits the window, so there is nothing to scroll and the division below would have
    // no valid range.
    if (range <= 0)
        return 1;
    // Any group other than Inapp leads to the coins.
    RectTransform& group = groupId == BankGroupId::Inapp ? _crystals->GetRectTransform() : _coins->GetRectTransform();
    RectTransform& window = _scrollRect->GetRectTransform();
    const auto topOf = [&window](RectTransform& rect) {
        // Both tops are taken in the window's own space, so they can be subtracted.
        return window.Owner().InverseTransformPoint(rect.WorldCorners()[1]).y;
    };
    return std::clamp(_scrollRect->NormalizedPosition().y - (topOf(window) - topOf(group)) / range, 0.f, 1.f);
}

void BankUI::SetScrollPosition(float position) {
    // Leftover motion from a drag would carry the list away from the new position.
    _scrollRect->StopMovement();
    _scrollRect->SetNormalizedPosition({0, position});
}

void BankUI::SnapToImmediate(BankGroupId groupId) {
    SetScrollPosition(GetScrollContentNormalizedPositionByGroupId(groupId));
}

// The target is worked out once, when the scroll starts.
Task<> BankUI::SnapTo(BankGroupId groupId) {
    return BlockInputDuring(TweenValue(this, _scrollRect->NormalizedPosition().y,
                                       GetScrollContentNormalizedPositionByGroupId(groupId), SnapSeconds,
                                       Bind<&BankUI::SetScrollPosition>(this))
                                .SetUnscaled());
}

// The tween holds the block, so it is released however that ends.
Task<> BankUI::BlockInputDuring(const Tween& tween) {
    auto& blocker = GameSession::GetManager<session::InternalInputBlockerManager>();
    // Overlapping tweens each add a block and each remove their own.
    blocker.Add();
    return tween.OnKill(Bind<&session::InternalInputBlockerManager::Remove>(&blocker)).Wait(DestroyToken());
}

Task<> BankUI::TweenOutAndClose() {
    if (std::exchange(_isClosing, true))
        co_return;
    // The opening fade may still be running and would pull the alpha the other way.
    KillTweens(GetCanvasGroup());
    co_await BlockInputDuring(TweenAlpha(GetCanvasGroup(), 0, FadeOutSeconds));
    CloseUI();
    // The opener's callback comes last, after the fade and the request to close.
    Log::Guarded(Model<BankUIModel>().OnClose);
}

// Back acts as a press of the close button, so whatever puts that button out of reach stops Back
// too.
void BankUI::OnBackButton() {
    if (_closeBtn->IsWithinReach())
        _closeBtn->Press();
}

void BankUI::OnShow() {
    UiBase::OnShow();
    if (const Handle<EventSystemContainer> container = EventSystemContainer::Instance())
        container->RegisterBackButtonListener(this);
}

void BankUI::OnHide() {
    if (const Handle<EventSystemContainer> container = EventSystemContainer::Instance())
        container->UnregisterBackButtonListener(this);
    UiBase::OnHide();
}

void BankUI::OnDoDestroy() {
    UiBase::OnDoDestroy();
    // The panel may already have been destroyed along with the screen.
    if (_energyPanel)
        _energyPanel->Release();
}

void BankUI::OnCurrencyClick(session::ItemId item) {
    SafeForget(SnapTo(ItemIdToBankGroupId(item)));
}

void BankUI::OnEvent(const SnapToBankToGroupEvent& event) {
    SafeForget(SnapTo(event.GroupId));
}

void BankUI::OnEvent(const session::ItemCountChangedLogicEvent& event) {
    for (const Handle<city::CurrencyPanel>& currency : _currencies)
        currency->OnItemCountChanged(event);
    // Checked after the panels have the new count. Without a checker this is false and the shop
    // stays open; several changes in a row may pass it, and the closing flag absorbs the repeats.
    if (Model<BankUIModel>().CheckAutoComplete())
        SafeForget(TweenOutAndClose());
}

void BankUI::OnEvent(const BonusBankOfferClaimedEvent&) {
    _crystals->CalculateBonusSlot();
}

void BankUI::OnEvent(const AdsPlacementLoadedEvent&) {
    _crystals->CalculateBonusSlot();
}

} // namespace ember::shop
