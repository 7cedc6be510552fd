/*
 * Fills the shop's cards from bank configs and passes their taps on. A group clones its template
 * once per config, and each clone keeps a pointer to its config, so the configs must outlive the
 * cards. A tap on an in-game card opens a confirm popup, or scrolls to the packs when the purchase
 * check fails; a tap on an in-app card publishes a purchase request. Nothing is bought here.
 */
#include "shop/screens/BankItemViews.h"

#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/AsyncTaskExtensions.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/GameSession.h"
#include "shop/BankCommands.h"
#include "shop/BankConfig.h"
#include "shop/screens/BankUI.h"
#include "shop/screens/ConfirmPopups.h"
#include "shop/screens/PriceTag.h"
#include "shop/store/InappManager.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {
namespace {

using session::GameSession;

// The source of the visit is read from the open shop screen, so with no BankUI there is nothing to
// report.
void ReportClick(const BankItemConfigBase& item) {
    if (const Handle<BankUI> bank = GameSession::GetUiManager().TryGetUi<BankUI>())
        services::AnalyticsHelper::OnBankItemClick(bank->OpenSource(), item.Id());
}

// A bundle of three rewards shows the count of the first alone; an item with no rewards gets an
// empty text.
std::string CountText(const session::Rewards& rewards) {
    if (rewards.empty())
        return {};
    return Required(rewards.front())
        .GetDescription(session::RewardDescriptionType::Common)
        .CountText()
        .GetLocalizedText();
}

} // namespace

// Called last by the cards' Initialize, because it also turns on the clone of a hidden template.
void BankItemViewBase::ShowItem(const BankItemConfigBase& item, Action onClick) {
    Owner().SetName(item.Id());
    _icon->SetSprite(item.Icon());
    _count->SetText(CountText(item.Rewards()));
    _button->SetCallback(std::move(onClick));
    Show();
}

void IngameBankItemView::Initialize(const IngameBankConfig& config) {
    _config = &config;
    _price->Initialize(config.GetPrice());
    _badgeMostPopular->SetActive(config.MostPopular());
    ShowItem(config, Bind<&IngameBankItemView::OnBuyClick>(this));
}

void IngameBankItemView::OnBuyClick() {
    // The command is built only to ask whether the purchase could go through; the popup builds its
    // own to execute.
    if (BuyBankItemCommand(_config->Id()).Check()) {
        SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<IngameConfirmPopup>(
            std::make_shared<IngameConfirmPopupUIModel>(*_config)));
    } else {
        // BankUI subscribes to this and scrolls to the group.
        GlobalEventManager::Publish(SnapToBankToGroupEvent{BankGroupId::Inapp});
    }
    ReportClick(*_config);
}

// Runs again when the store manager reports that it is ready, so that the price text is fetched
// anew.
void InappBankItemView::Initialize(const InappBankConfig& config) {
    _config = &config;
    _price->SetText(GameSession::GetManager<InappManager>().GetPrice(config.ProductId()));
    ShowItem(config, Bind<&InappBankItemView::OnClick>(this));
}

void InappBankItemView::OnEvent(const InappManagerInitializedEvent&) {
    // A card can be enabled before it has been given a config.
    if (_config)
        Initialize(*_config);
}

void InappBankItemView::OnClick() {
    ReportClick(*_config);
    GlobalEventManager::Publish(InitiateInAppPurchaseActionEvent{
        _config->ProductId(), std::string(InappReferrer::TypeBank), _config->Id(), _config->Rewards()});
}

void IngameGroupView::Initialize(const std::vector<IngameBankConfig>& items) {
    // The template would otherwise stand among the cards as an extra one. Earlier clones are not
    // removed, so a second call would add a second set.
    _ingameViewTemplate->Hide();
    for (const IngameBankConfig& item : items)
        GameObjectExtensions::Clone(*_ingameViewTemplate)->Initialize(item);
}

void InappGroupView::Initialize(const std::vector<InappBankConfig>& items) {
    _inappViewTemplate->Hide();
    for (const InappBankConfig& item : items) {
        const Handle<InappBankItemView> card = GameObjectExtensions::Clone(*_inappViewTemplate);
        card->Initialize(item);
        // An authored slot is kept; otherwise the first card takes the place and later ones leave
        // it alone.
        if (!_paidSlotToReplaceWithFree)
            _paidSlotToReplaceWithFree = card;
    }
    CalculateBonusSlot();
}

void InappGroupView::CalculateBonusSlot() {
    if (_paidSlotToReplaceWithFree)
        _paidSlotToReplaceWithFree->Show();
}

} // namespace ember::shop
