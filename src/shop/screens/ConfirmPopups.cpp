/*
 * Shows what a purchase contains and carries it out once confirmed. Both popups fill reward slots
 * through the shared base, set up their buttons and then animate in with Present. Every way out
 * passes through BeginClosing, whose flag lets just one press win, so a purchase executes only
 * after that press has claimed the popup.
 */
#include "shop/screens/ConfirmPopups.h"

#include "base/Log.h"
#include "engine/canvas/Image.h"
#include "foundation/AsyncTaskExtensions.h"
#include "localization/LocalizedText.h"
#include "session/GameSession.h"
#include "shop/BankCommands.h"
#include "shop/BankConfig.h"
#include "shop/GachaCommands.h"
#include "shop/GachaConfig.h"
#include "shop/RewardSlot.h"
#include "shop/screens/GachaViews.h"
#include "shop/screens/RewardPopups.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {

void ConfirmPopupBase::OnAwake() {
    UIPopupBase::OnAwake();
    // The template stays off and serves only as a source of clones, which AddSlot turns on one by
    // one.
    _slotTemplate->Owner().SetActive(false);
}

void ConfirmPopupBase::AddSlot(const session::RewardBase& reward, bool isPossible) {
    const Handle<RewardSlot> slot = GameObjectExtensions::Clone(*_slotTemplate);
    slot->Owner().SetActive(true);
    slot->Initialize(reward.GetDescription(session::RewardDescriptionType::Common), isPossible);
}

bool ConfirmPopupBase::BeginClosing() {
    if (std::exchange(_isClosing, true))
        return false;
    TweenOutAndClose();
    return true;
}

Task<> ConfirmPopupBase::Present() {
    // The close control uses the same gate, so a buy press that lands while the popup is leaving
    // does nothing.
    SetCloseCallback({this, [this] { BeginClosing(); }});
    return TweenInAsync();
}

Task<> IngameConfirmPopup::InitializeInternal() {
    _config = &Model<IngameConfirmPopupUIModel>().Config;
    _icon->SetSprite(_config->Icon());
    _title->Initialize(_config->Name());
    for (const auto& reward : _config->Rewards())
        AddSlot(Required(reward));
    _buyBtn->SetCallback(Bind<&IngameConfirmPopup::OnGemClick>(this));
    _buyBtn->SetIconOfItem(_config->GetPrice().GetItemId());
    _buyBtn->SetText(std::to_string(_config->GetPrice().Count()));
    co_await Present();
}

void IngameConfirmPopup::OnGemClick() {
    // Closing comes before the check, so the popup leaves even when the purchase turns out to be
    // impossible.
    if (!BeginClosing())
        return;
    // Checked again, because the balance may have changed since the card opened this popup.
    if (BuyBankItemCommand command(_config->Id()); command.Check())
        command.Execute();
    else
        Log::Error("Invalid situation! IngameConfirmPopup is opened but not enough gems for: {}", _config->Id());
}

Task<> GachaConfirmPopup::InitializeInternal() {
    _config = &Model<GachaConfirmUIModel>().Config;
    SafeForget(ui::UIUtils::SetSprite(_icon, _config->Icon()));
    _title->Initialize(_config->NameTextId());
    ListRewards();
    // The timer hint and the gem button exclude each other: a draw with a free claim is not sold
    // for gems here.
    _timerHint->Owner().SetActive(_config->FreeClaimExists());
    _buyBtn->SetShown(!_config->FreeClaimExists());
    _config->FreeClaimExists() ? OfferForFree() : OfferForGems();
    co_await Present();
}

void GachaConfirmPopup::ListRewards() {
    for (const auto& reward : _config->ConstantRewards())
        AddSlot(*reward);
    // These are marked as merely possible. Two constant and three weighted rewards make five
    // slots, the last three marked, with the spacer shown.
    for (const GachaReward& entry : _config->WeightedRewards())
        AddSlot(*entry.Reward(), true);
    _spaceIfAnyPossible->SetActive(!_config->WeightedRewards().empty());
}

void GachaConfirmPopup::OfferForFree() {
    _timerHint->Initialize(CooldownDescription(*_config));
    _freeBtn->SetCallback(Bind<&GachaConfirmPopup::OnFreeClick>(this));
    // Sets the free and timer buttons before its first delay, then refreshes them until the popup
    // is destroyed.
    SafeForget(FollowFreeClaim(_config, Bind<&GachaConfirmPopup::ShowFreeClaim>(this), DestroyToken()));
}

void GachaConfirmPopup::OfferForGems() {
    // No free-claim updates run in this case, so both buttons have to be hidden here.
    _freeBtn->Hide();
    _timerBtn->Hide();
    _buyBtn->SetCallback(Bind<&GachaConfirmPopup::OnGemClick>(this));
    _buyBtn->SetIconOfItem(session::ItemId::Gem);
    _buyBtn->SetText(std::to_string(_config->PriceInGem()));
}

void GachaConfirmPopup::ShowFreeClaim(bool isClaimable, const std::string& wait) {
    _freeBtn->SetShown(isClaimable);
    _timerBtn->SetShown(!isClaimable);
    _timerBtn->SetText(wait);
}

void GachaConfirmPopup::OnFreeClick() {
    Claim(ClaimGachaForFreeCommand(_config->Guid(), _config->CityId()));
}

void GachaConfirmPopup::OnGemClick() {
    Claim(ClaimGachaForGemsCommand(_config->Guid(), _config->CityId()));
}

void GachaConfirmPopup::Claim(ClaimGachaCommand&& command) {
    // The order matters. A failed check leaves the popup open; BeginClosing then stops a second
    // press before it can execute; if execution itself fails, the popup still closes but no reward
    // screen follows.
    if (!command.Check() || !BeginClosing() || !command.TryExecute())
        return;
    // Granted is read only after the command has executed.
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<GachaClaimRewardUI>(
        std::make_shared<UIModelGachaClaimRewardModel>(command.Granted(), _config->Icon(), _config->Icon())));
}

} // namespace ember::shop
