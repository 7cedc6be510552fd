/*
 * Shows one hero at a time through a wrapper that presents locked and unlocked heroes alike. The
 * first hero comes from the model; the arrows and the unlocking of the shown hero lead back to
 * SetupForHero, which drops the old wrapper and its subscriptions, draws the fixed parts and
 * follows the new hero's values. A change of level redraws the level, production and battle
 * values, a change of grade the grade pictures, and both end in UpdateButtons. Purchases go to the
 * wrapper, and their results return as property changes.
 */
#include "city/screens/heroes/HeroUI.h"

#include "base/Format.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/screens/heroes/HeroDisplay.h"
#include "city/screens/heroes/HeroSlots.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "tutorial/TutorialHelper.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>
#include <utility>

namespace ember::city {

Task<> HeroUI::InitializeInternal() {
    const auto& model = Model<HeroUIModel>();
    InitializeFrame(model.Core);
    _cityViewModel = &_cityCore->ViewModel();
    // Has to be set before SetupForHero, because UpdateButtons reads this resource's count for the
    // price.
    _expResourceViewModel = _cityViewModel->GetResource(_cityCore->GetCityConfig().HeroExpResource());
    HeroDisplay::ShowPicture(_expIcon, Required(_expResourceViewModel).Config()->IconAsset());

    SetupForHero(model.HeroId);
    _cityViewModel->OnHeroAdded += Bind<&HeroUI::OnHeroAdded>(this);
    _prevBtn->SetCallback({this, [this] { SetupForNextHero(-1); }});
    _nextBtn->SetCallback({this, [this] { SetupForNextHero(+1); }});
    _levelUpBtn->SetCallback(Bind<&HeroUI::OnLevelUpClicked>(this));
    _gradeUpBtn->SetCallback(Bind<&HeroUI::OnGradeUpClicked>(this));
    co_await TweenInAsync();
}

void HeroUI::OnBeforeClose() {
    HeroScreenBase::OnBeforeClose();
    // Covers a close that comes before initialization has stored the view model.
    if (_cityViewModel)
        _cityViewModel->OnHeroAdded -= Bind<&HeroUI::OnHeroAdded>(this);
    CleanUpHero();
    _expResourceViewModel.reset();
}

void HeroUI::CleanUpHero() {
    // The subscriptions go first: they follow the wrapper's properties, and their callbacks
    // dereference _hero.
    _subscriptions.Clear();
    _hero.reset();
}

// The id is taken by value because CleanUpHero destroys the current wrapper, and a reference to
// that wrapper's own id would dangle before Create could use it.
void HeroUI::SetupForHero(std::string heroId) {
    CleanUpHero();
    _hero = ICityHeroUIWrapper::Create(*_cityCore, heroId);
    ShowPortrait();
    // The raw pointer is good for this call; the panel does not keep it.
    _busyPanel->Initialize(_cityViewModel->GetHero(heroId).get());
    _lockedRoot->SetActive(_hero->Locked());
    _unlockedRoot->SetActive(!_hero->Locked());

    // No other call draws the level and grade of a new hero, so the screen relies on Follow to run
    // its callback at once. Both callbacks also reach UpdateButtons.
    _subscriptions.Follow(_hero->Level(), Bind<&HeroUI::UpdateLevel>(this));
    _subscriptions.Follow(_hero->Grade(), Bind<&HeroUI::UpdateGrade>(this));
    if (_hero->Locked())
        return;
    // The limit is part of the level text, so a new limit has to redraw that text even when the
    // level stays the same.
    _subscriptions.Add(_hero->MaxLevel(), Bind<&HeroUI::UpdateLevel>(this));
    _subscriptions.Add(_hero->CanLevelUp(), Bind<&HeroUI::UpdateButtons>(this));
    _subscriptions.Add(_hero->CanGradeUp(), Bind<&HeroUI::UpdateButtons>(this));
    _subscriptions.Add(_expResourceViewModel->Count(), Bind<&HeroUI::UpdateButtons>(this));
}

void HeroUI::SetupForNextHero(int step) {
    std::vector<std::string> ids;
    for (const CityHeroRuntimeConfig& hero : _cityCore->GetCity().Config().Heroes) {
        if (!hero.Hidden)
            ids.push_back(hero.Balance->Guid());
    }
    const auto shown = std::ranges::find(ids, Required(_hero).Id());
    // Adding the size keeps the dividend from going negative, since % keeps the sign in C++. With
    // 5 heroes, -1 from index 0 gives (0 - 1 + 5) % 5 = 4, the last one, and +1 from index 4 gives
    // 10 % 5 = 0. When the shown hero is hidden and so not in the list, the arrows do nothing.
    if (shown != ids.end())
        SetupForHero(ids[(shown - ids.begin() + step + std::ssize(ids)) % std::ssize(ids)]);
}

void HeroUI::OnHeroAdded(const std::shared_ptr<CityHeroViewModel>& hero) {
    // Replaces the wrapper that was made while the shown hero was locked; news of another hero
    // leaves the screen as it is.
    if (_hero && _hero->Id() == hero->Id())
        SetupForHero(hero->Id());
}

void HeroUI::ShowPortrait() {
    HeroDisplay::ShowPicture(_heroIcon, _hero->FullIcon());
    HeroDisplay::ShowBackground(_heroBackground, _hero->Rarity());
    HeroDisplay::ShowClassIcon(_classIcon, _hero->Class());
    _heroNameText->Initialize(_hero->LocaleName());
    if (const HeroClassConfig* heroClass = _hero->Class())
        _classText->Initialize(heroClass->NameTextId());
    if (const HeroRarityConfig* rarity = _hero->Rarity()) {
        _rarityText->Initialize(rarity->NameTextId());
        _rarityText->TextComponent().SetColor(rarity->GetColor());
    }
    if (const SpecializationConfig* trade = _hero->Specialization())
        HeroDisplay::ShowPicture(_specIcon, trade->GlyphLight());
}

void HeroUI::UpdateLevel() {
    // The closure holds its own copies of the level text and the limit, so it does not depend on
    // _hero. At level 5 with a limit of 20 it gives "Lv. 5 / 20", the second part dimmed.
    _levelText->Initialize(localization::LocaleData(
        [level = HeroDisplay::LevelText(_hero->Level().Value()), limit = _hero->MaxLevel().Value()] {
            return Format("{0} <alpha=#66>/ {1}", level.GetLocalizedText(), limit);
        }));
    const localization::LocaleData production = _hero->ProductionText();
    // The text is resolved here just to learn whether it is empty, which is how the wrapper
    // reports a hero without a bonus.
    _productionRoot->SetActive(!production.GetLocalizedText().empty());
    _productionText->Initialize(production);
    _productionValueText->Initialize(_hero->ProductionValueText());
    UpdateBattleParams();
    UpdateButtons();
}

void HeroUI::UpdateBattleParams() {
    for (const BattleParam& row : _battleParams)
        row.Value->InitializeConstant(
            FormatNumber(_hero->GetBattleParamValueForLevel(row.ParamId, _hero->Level().Value())));
}

void HeroUI::UpdateGrade() {
    HeroDisplay::ShowGrade(_grades, *_cityCore, _hero->Grade().Value());
    UpdateButtons();
}

void HeroUI::UpdateButtons() {
    const bool hasNextLevel = _hero->Level().Value() < _hero->MaxLevel().Value();
    const bool hasNextGrade = _hero->Grade().Value() < _hero->MaxGrade();
    _levelUpBtn->SetEnabled(_hero->CanLevelUp().Value());
    // A level that can be bought is framed, as a building's free work place is.
    if (const bool canLevelUp = _hero->CanLevelUp().Value();
        std::exchange(_isLevelUpHighlighted, canLevelUp) != canLevelUp) {
        // Reached when the state flips, as std::exchange stores the new value and returns the old
        // one. Hide does not name an element, so calling it on each refresh could remove a frame
        // that was put up for something else.
        if (canLevelUp)
            tutorial::TutorialHelper::HighlightUIElement(&_levelUpBtn->Owner());
        else
            ui::HighlightFrameView::Hide();
    }
    _levelPriceRoot->SetActive(hasNextLevel);
    _levelPriceText->InitializeConstant(
        HeroDisplay::PriceText(_expResourceViewModel->Count().Value(), _hero->ExpToLevelUp()));
    _levelLimitText->Owner().SetActive(!hasNextLevel);
    // At level 20 of 20 and grade 2 of 5 the label speaks of the grade's limit; at grade 5 of 5 it
    // says that the last level is reached.
    _levelLimitText->Initialize(hasNextGrade ? _gradeLimitTextId : _lastLevelTextId);
    // Having too few shards does not disable the button, because it opens the screen where the
    // grade is bought. The mark below tells whether the grade can be bought now.
    _gradeUpBtn->SetEnabled(hasNextGrade);
    _canGradeUpMark->SetActive(_hero->CanGradeUp().Value());
}

} // namespace ember::city
