/*
 * Builds the current city's prize draw cards and keeps their free-claim state up to date. The
 * group loads the city config and clones a card per draw; a card either follows its free claim
 * through a once-a-second loop or shows a fixed gem price. A tap opens the confirm popup, which
 * shares the cooldown text and the loop with the card.
 */
#include "shop/screens/GachaViews.h"

#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/screens/main/CurrencyPanel.h"
#include "engine/Waits.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/TimeHelper.h"
#include "localization/LocalizedText.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "shop/GachaCommands.h"
#include "shop/GachaConfig.h"
#include "shop/screens/ConfirmPopups.h"
#include "shop/screens/PriceTag.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {

using session::GameSession;

// Gives the full cooldown, not the time left: with 3600 seconds it names the whole hour, however
// much has passed.
localization::LocaleData CooldownDescription(const GachaConfig& gacha) {
    return {"gacha.confirm.timer.description",
            localization::LocalizationHelper::CreateReplaceFunc_Const(
                "{duration}", TimeHelper::SecondsToDurationTime(gacha.FreeCooldownSeconds()))};
}

// The loop has no exit of its own and ends when the token cancels the delay, so the draw's config
// and the target of show must last until then.
Task<> FollowFreeClaim(const GachaConfig* gacha, Delegate<void(bool, const std::string&)> show,
                       CancellationToken token) {
    const ClaimGachaForFreeCommand claim(gacha->Guid(), gacha->CityId());
    for (;;) {
        // Reported before the first delay, so the view need not wait a second for its state. Check
        // is asked anew on each pass, so a claim made elsewhere shows up on the next one.
        show(claim.Check(), TimeHelper::SecondsToDurationTime(GachaHelper::SecondsUntilFree(*gacha)));
        co_await Delay(1, token);
    }
}

const Sprite* RarityBackgrounds::GetRarityBgSprite(city::HeroRarity rarity) const {
    // Any rarity besides Legendary and Epic falls back to Common.
    return rarity == city::HeroRarity::Legendary ? Legendary : rarity == city::HeroRarity::Epic ? Epic : Common;
}

void GachaBankView::Initialize(const GachaConfig& config) {
    _config = &config;
    _bg->SetSprite(_backgrounds.GetRarityBgSprite(config.Rarity()));
    _name->Initialize(config.NameTextId());
    Show();
    // Not awaited, so the card can be used before its picture has arrived.
    SafeForget(ui::UIUtils::SetSprite(_icon, config.Icon()));
    _claimBtn->SetCallback(Bind<&GachaBankView::OnOpenConfirmUI>(this));

    _timerDescription->Owner().SetActive(config.FreeClaimExists());
    _gemsClaimView->Owner().SetActive(!config.FreeClaimExists());
    if (config.FreeClaimExists()) {
        _timerDescription->Initialize(CooldownDescription(config));
        // Tied to the card's destruction, since the loop calls back into it.
        SafeForget(FollowFreeClaim(_config, Bind<&GachaBankView::ShowFreeClaim>(this), DestroyToken()));
    } else {
        // Nothing calls ShowFreeClaim for a draw without a free claim, so both views are turned
        // off here.
        _freeClaimView->SetActive(false);
        _freeTimerView->SetActive(false);
        _gemsClaimView->Initialize({session::ItemId::Gem, config.PriceInGem()});
    }
}

void GachaBankView::ShowFreeClaim(bool isClaimable, const std::string& wait) {
    _freeClaimView->SetActive(isClaimable);
    _freeTimerView->SetActive(!isClaimable);
    _timerLabel->SetText(wait);
}

void GachaBankView::OnOpenConfirmUI() {
    // The tap claims nothing; the popup's model refers to the same config.
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<GachaConfirmPopup>(
        std::make_shared<GachaConfirmUIModel>(*_config)));
}

Task<> GachaGroupView::Initialize() {
    // Hidden before the wait, so the bare template is not seen while the city loads.
    _slotTemplate->Hide();
    const city::CityConfig* city = co_await GameSession::GetConfigs().AllCitiesConfig().LoadCityConfig(
        GameSession::GetPlayerProgress().CitiesState.CurrentCityId(), DestroyToken());
    for (const GachaConfig* gacha : city->BankGachas()) {
        const Handle<GachaBankView> card = GameObjectExtensions::Clone(*_slotTemplate);
        card->Owner().SetName(gacha->Name());
        card->Initialize(*gacha);
    }
    // A city without draws hides the whole group.
    SetShown(!city->BankGachas().empty());
}

Task<> GachaClaimUI::InitializeInternal() {
    _bg->SetSprite(_backgrounds.GetRarityBgSprite(Model<GachaClaimUIModel>().Config.Rarity()));
    _gemsPanel->Initialize();
    _energyPanel->Initialize();
    return {};
}

} // namespace ember::shop
