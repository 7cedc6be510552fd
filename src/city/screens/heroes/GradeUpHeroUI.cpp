/*
 * Shows what the next grade would bring and sells it. Initialization takes the city and the hero
 * from the model, then follows the hero's grade and the flag that says whether a grade can be
 * bought. A new grade redraws the grade pictures, the level caps and the battle rows, the flag
 * drives the button, and both refresh the price. A click just asks the view model for the grade;
 * the display changes when the followed values do.
 */
#include "city/screens/heroes/GradeUpHeroUI.h"

#include "base/Format.h"
#include "city/config/CityConfig.h"
#include "city/screens/heroes/HeroDisplay.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

constexpr float SquadMultiplier = 2;

} // namespace

Task<> GradeUpHeroUI::InitializeInternal() {
    const auto& model = Model<GradeUpHeroUIModel>();
    _cityCore = model.Core;
    _hero = model.HeroViewModel;
    SetCloseCallback();
    // No other call draws the first values, so the popup relies on Follow to run its callback at
    // once. The callbacks use _cityCore and _hero, which must be set by then.
    _subscriptions.Follow(Required(_hero).Grade(), Bind<&GradeUpHeroUI::OnGradeChanged>(this));
    _subscriptions.Follow(_hero->CanGradeUp(), Bind<&GradeUpHeroUI::OnCanGradeUpChanged>(this));
    HeroDisplay::ShowPicture(_shardIcon, _hero->ShardIcon());
    _gradeUpBtn->SetCallback(Bind<&GradeUpHeroUI::OnGradeUpClicked>(this));
    co_await TweenInAsync();
}

void GradeUpHeroUI::OnBeforeClose() {
    UIPopupBase::OnBeforeClose();
    _subscriptions.Clear();
}

void GradeUpHeroUI::OnGradeChanged(int grade) {
    HeroDisplay::ShowGrade(_grades, *_cityCore, grade);

    const HeroCollectionConfig& collection = Required(_cityCore->GetCityConfig().HeroCollection());
    const int levelFrom = collection.GetGradeMaxLevel(grade);
    // At the highest grade the next one is clamped to the same grade, so both columns show equal
    // values. With a MaxGrade of 5, grade 4 compares the caps of 4 and 5, and grade 5 compares 5
    // with 5.
    const int levelTo = collection.GetGradeMaxLevel(std::min(grade + 1, _hero->MaxGrade()));
    _levelFrom->Initialize(HeroDisplay::LevelText(levelFrom));
    _levelTo->Initialize(HeroDisplay::LevelText(levelTo));
    for (const BattleParam& row : _battleParams) {
        const float from = _hero->GetBattleParamValue(row.ParamId, levelFrom);
        const float to = _hero->GetBattleParamValue(row.ParamId, levelTo);
        row.ValueFrom->InitializeConstant(FormatNumber(from));
        row.ValueTo->InitializeConstant(FormatNumber(to));
        row.ValueSquadFrom->InitializeConstant(FormatNumber(from * SquadMultiplier));
        row.ValueSquadTo->InitializeConstant(FormatNumber(to * SquadMultiplier));
    }
    OnShardsCountChanged();
}

void GradeUpHeroUI::OnShardsCountChanged() {
    // A hero without a shard record counts as having 0.
    const int have = HeroDisplay::FindShards(*_cityCore, _hero->Id()).value_or(0);
    _gradePriceText->InitializeConstant(HeroDisplay::PriceText(have, _hero->ShardsToGradeUp()));
}

void GradeUpHeroUI::OnCanGradeUpChanged(bool canGradeUp) {
    _gradeUpBtn->SetEnabled(canGradeUp);
    OnShardsCountChanged();
}

void GradeUpHeroUI::OnGradeUpClicked() {
    _hero->GradeUp();
}

} // namespace ember::city
