/*
 * Drives the panels shown before and during the fight. Cards don't change the field themselves: a
 * tap publishes a request, and the cards, the squad's strength and the start button follow the
 * selected and deselected events. The start goes through a paid command, whose check decides
 * whether the button begins the fight or leads to more energy. Panels that subscribe to events in
 * Initialize unsubscribe in OnDestroy.
 */
#include "battle/screens/BattlePanels.h"

#include "base/Numeric.h"
#include "battle/BattleConfig.h"
#include "battle/BattleCore.h"
#include "battle/CharacterBase.h"
#include "city/economy/EnergyManager.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "localization/LocalizedText.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"
#include "session/progress/PlayerProgress.h"
#include "shop/BankEvents.h"
#include "shop/screens/BankUI.h"
#include "tutorial/TutorialHelper.h"
#include "ui/UIConstants.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

#include <fmt/format.h>

namespace ember::battle {
namespace {

using session::GameSession;

int Owned(session::ItemId item) {
    return GameSession::GetPlayerProgress().ItemsState.GetItemCount(item);
}

// Empty handles count as nothing. The sum uses SaturatingAdd because plain int overflow is
// undefined.
template <class Character>
int StrengthOf(const std::vector<Handle<Character>>& fighters) {
    int strength = 0;
    for (const Handle<Character>& fighter : fighters) {
        if (fighter)
            strength = SaturatingAdd(strength, fighter->Strength());
    }
    return strength;
}

// Clones the card in its place, under its parent, for each entry.
template <class Card>
Handle<Card> CloneCard(const Handle<Card>& pattern) {
    const Handle<SceneObject> copy = pattern->Owner().Clone(pattern->Owner().Parent());
    // Callers switch the pattern off before cloning, so the copy is switched on explicitly.
    copy->SetActive(true);
    return &Required(copy->GetComponent<Card>().Get());
}

} // namespace

void TopPanel::Initialize(BattleCore& core) {
    _core = &core;
    // Written once, unlike the heroes' strength, which is summed again after each selection or
    // deselection.
    _enemyStrength->SetText(fmt::format("{}", StrengthOf(core.Enemies)));
    ActualizeHeroStrength();
    _playerName->Initialize("battle.player.squad.name");
    _enemyName->Initialize(core.Context().Config->BattleName());
    GlobalEventManager::Subscribe(*this);
}

void TopPanel::ActualizeHeroStrength() {
    if (_core)
        _heroStrength->SetText(fmt::format("{}", StrengthOf(_core->SelectedHeroes())));
}

void TopPanel::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
}

void SettingsPanel::Initialize(PauseCallback onPause) {
    _onPause = std::move(onPause);
    _speedBtn->SetCallback(Bind<&SettingsPanel::ToggleSpeed>(this));
    _pauseBtn->SetCallback(Bind<&SettingsPanel::OnPause>(this));
}

void SettingsPanel::ToggleSpeed() {
    _speedType = _speedType == SpeedType::x1 ? SpeedType::x2 : SpeedType::x1;
    Time().SetTimeScale(_speedType == SpeedType::x1 ? 1.f : 2.f);
    // The label is read back from the scale just set; fmt prints the float 2 without a fraction,
    // giving "x2".
    _speedBtn->SetText(fmt::format("x{}", Time().TimeScale()));
}

void SettingsPanel::OnPause() {
    if (_onPause)
        _onPause(_speedType);
}

void PausePanel::Initialize(Action onExit, Action onReplay) {
    _exit->SetCallback(std::move(onExit));
    _replay->SetCallback(std::move(onReplay));
    _resume->SetCallback(Bind<&PausePanel::OnResume>(this));
}

// Returns to the speed last given to SetOldTimeScale, or x1 if none was given. Switching the owner
// off is also what makes IsPaused false, so there is no separate flag to keep in step.
void PausePanel::OnResume() {
    Time().SetTimeScale(_oldSpeedType == SettingsPanel::SpeedType::x1 ? 1.f : 2.f);
    Owner().SetActive(false);
}

void ItemCostPanel::Initialize(int price) {
    _price = price;
    if (const session::ItemConfig* item = GameSession::GetConfigs().GetItemsConfig().Get(_itemId); item && _icon)
        _icon->SetSprite(item->Icon);
    Actualize();
    GlobalEventManager::Subscribe(*this);
}

void ItemCostPanel::Actualize() {
    const std::string price = fmt::format("{}", _price);
    const int owned = Owned(_itemId);
    // Owning exactly the price is enough: at a price of 5, owning 4 gives a red "5" then "/4", and
    // owning 5 a green "5" then "/5".
    _countLabel->SetText(
        (owned < _price ? ui::UIConstants::MakeRedStyledText(price) : ui::UIConstants::MakeGreenStyledText(price)) +
        fmt::format("/{}", owned));
}

void ItemCostPanel::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
}

namespace Selection {

void HeroSlot::Initialize(const HeroData& hero) {
    // The address is kept and serves as the hero's identity in events, so the hero data must stay
    // in place for as long as the card is used.
    _heroData = &hero;
    _lvlText->SetText(fmt::format("{}", hero.Level));
    _btn->SetCallback(Bind<&HeroSlot::OnClick>(this));
    if (hero.Icon)
        ui::UIUtils::SetSprite(_avatarIcon, hero.Icon).Forget();
    ActualizeVisual();
    GlobalEventManager::Subscribe(*this);
}

void HeroSlot::ActualizeVisual() {
    _selectedPanel->SetActive(_selected);
}

// Leaves _selected alone until the matching event arrives, so a request that goes unanswered
// leaves the card as it was.
void HeroSlot::OnClick() {
    if (_selected)
        GlobalEventManager::Publish(RequestDeselectHeroEvent{_heroData});
    else
        GlobalEventManager::Publish(RequestSelectHeroEvent{_heroData});
}

void HeroSlot::OnEvent(const HeroSelectedEvent& event) {
    // A card also hears the events of other heroes, so it reacts only to its own pointer.
    if (event.Hero != _heroData)
        return;
    _selected = true;
    ActualizeVisual();
}

void HeroSlot::OnEvent(const HeroDeselectedEvent& event) {
    if (event.Hero != _heroData)
        return;
    _selected = false;
    ActualizeVisual();
}

void HeroSlot::Blink() {
    // A punch cut short would leave the scale away from 1 and the next would start from there, so
    // the old tween is killed and the scale restored first.
    KillTweens(&Owner());
    Owner().SetLocalScale(Vec3(1));
    TweenPunchScale(&Owner(), Vec3(0.1f), 0.2f, 10).SetUnscaled();
}

void HeroSlot::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
}

} // namespace Selection

void SelectHeroPanel::Initialize(BattleCore& core, Action onExit, Action onStart) {
    _core = &core;
    _onStartCallback = std::move(onStart);
    _startCmd.emplace(session::Price(session::ItemId::Energy, core.Context().BattleCost));
    _exitBtn->SetCallback(std::move(onExit));
    _autosetBtn->SetCallback(Bind<&BattleCore::AutoSelect>(&core));
    _slotTemplate->Owner().SetActive(false);
    for (const HeroData& hero : core.Context().Heroes)
        CloneCard(_slotTemplate)->Initialize(hero);
    // Needs _core and _startCmd from above: without the core it returns early, and the command is
    // dereferenced unchecked.
    ActualizeStartBtnEnable();
    _energyCost->Initialize(core.Context().BattleCost);
    // May come back empty, in which case the highlight is skipped.
    _cityCore = GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
    UpdateFillButtonHighlight();
    GlobalEventManager::Subscribe(*this);
}

// Heroes decide whether the button is enabled, the command's check decides what it does. With a
// hero placed but too little energy it can still be tapped, and leads to MissingEnergy.
void SelectHeroPanel::ActualizeStartBtnEnable() {
    if (!_core)
        return;
    _startBtn->SetEnabled(_core->SelectedHeroesCount() > 0);
    if (_startCmd->Check())
        _startBtn->SetCallback(Bind<&SelectHeroPanel::PaidStart>(this));
    else
        _startBtn->SetCallback(Bind<&SelectHeroPanel::MissingEnergy>(this));
}

void SelectHeroPanel::PaidStart() {
    // Checked again because OnBankClose also leads here, past the button's enabled state.
    // TryExecute stands last, so the paid command is not run while no hero is placed.
    if (!_core || _core->SelectedHeroesCount() == 0 || !_startCmd->TryExecute())
        return;
    if (_onStartCallback)
        _onStartCallback();
    // Published after the callback, so subscribers hear of it once the fight's start has been
    // requested from the core.
    GlobalEventManager::Publish(StartBattleButtonEvent{});
}

// The free offer is tried first, and the bank opens only if that is not shown. Both come back
// through OnBankClose.
void SelectHeroPanel::MissingEnergy() {
    if (GameSession::HasManager<city::EnergyManager>() &&
        GameSession::GetManager<city::EnergyManager>().TryShowFreeEnergy(Bind<&SelectHeroPanel::OnBankClose>(this)))
        return;
    shop::OpenBankEvent request{
        .CheckAutoCompleteBank = {this, [this] { return _startCmd->Check(); }},
        .OnBankClose = Bind<&SelectHeroPanel::OnBankClose>(this),
        .GroupId = shop::BankGroupId::Ingame,
        .Source = shop::BankSourceType::Battle,
    };
    GameSession::GetUiManager().GetOrCreateUiAsync<shop::BankUI>(std::make_shared<shop::BankUIModel>(request)).Forget();
}

// If the price can now be met, the fight starts without another tap on the start button; otherwise
// nothing happens and the player stays at the hero choice.
void SelectHeroPanel::OnBankClose() {
    if (_startCmd && _startCmd->Check())
        PaidStart();
}

void SelectHeroPanel::UpdateFillButtonHighlight() {
    if (!_core || !_cityCore || _cityCore->CityId() != "city1")
        return;
    // The flag lets each change through once. With three heroes the frame appears at none placed,
    // stays at one and two, goes at three and returns when one is taken off.
    const bool allPlaced = _core->SelectedHeroesCount() >= std::ssize(_core->Context().Heroes);
    if (!allPlaced && !_isAutosetButtonHighlighted) {
        tutorial::TutorialHelper::HighlightUIElement(&_autosetBtn->Owner(), tutorial::HighlightFrameType::Light);
        _isAutosetButtonHighlighted = true;
    } else if (allPlaced && _isAutosetButtonHighlighted) {
        tutorial::TutorialHelper::HideUIElementHighlight();
        _isAutosetButtonHighlighted = false;
    }
}

void SelectHeroPanel::OnEvent(const HeroSelectedEvent& /*event*/) {
    ActualizeStartBtnEnable();
    UpdateFillButtonHighlight();
}

void SelectHeroPanel::OnEvent(const HeroDeselectedEvent& /*event*/) {
    ActualizeStartBtnEnable();
    UpdateFillButtonHighlight();
}

// An item count can change which callback the start button needs, but not how many heroes are
// placed, so the highlight is left alone.
void SelectHeroPanel::OnEvent(const session::ItemCountChangedLogicEvent& /*event*/) {
    ActualizeStartBtnEnable();
}

void SelectHeroPanel::BlinkHeroSlots() {
    const Handle<SceneObject> parent = _slotTemplate->Owner().Parent();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const Handle<SceneObject> child = parent->Child(i);
        // The template is a child of the same parent but inactive, so this skips it; children
        // without a card are passed over too.
        if (child->IsActiveSelf()) {
            if (const auto card = child->GetComponent<Selection::HeroSlot>())
                card->Blink();
        }
    }
}

void SelectHeroPanel::OnDestroy() {
    tutorial::TutorialHelper::HideUIElementHighlight();
    GlobalEventManager::Unsubscribe(*this);
}

namespace Fight {

void HeroSlot::Initialize(const Handle<HeroCharacter>& hero) {
    _hero = hero;
    // Without data or an icon the portrait keeps the image it already has.
    if (const HeroData* data = hero->Data(); data && data->Icon)
        ui::UIUtils::SetSprite(_avatarIcon, data->Icon).Forget();
    GlobalEventManager::Subscribe(*this);
}

void HeroSlot::OnEvent(const HeroHealthChangedEvent& event) {
    // The fill is read from the hero, not the event, and only when an event comes; until the first
    // one the bar stays as authored.
    if (_hero && event.Hero == _hero.Get())
        _healthBar->SetFillAmount(_hero->HealthProgress());
}

void HeroSlot::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
}

} // namespace Fight

void RealtimeHeroPanel::Initialize(const std::vector<Handle<HeroCharacter>>& heroes) {
    Owner().SetActive(true);
    _slotTemplate->Owner().SetActive(false);
    for (const Handle<HeroCharacter>& hero : heroes)
        CloneCard(_slotTemplate)->Initialize(hero);
}

} // namespace ember::battle
