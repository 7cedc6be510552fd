/*
 * Fills the popup once from the new hero's view model and then plays the opening tween; it
 * subscribes to nothing, so later changes to the hero are not shown.
 */
#include "city/screens/heroes/NewHeroUI.h"

#include "city/screens/heroes/HeroDisplay.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "localization/LocalizedText.h"

namespace ember::city {

Task<> NewHeroUI::InitializeInternal() {
    const CityHeroViewModel& hero = Required(Model<NewHeroUIModel>().HeroViewModel);
    SetCloseCallback();
    HeroDisplay::ShowPicture(_heroIcon, hero.FullIcon());
    HeroDisplay::ShowBackground(_heroBackground, hero.Rarity());
    _heroNameText->Initialize(hero.LocaleName());
    co_await TweenInAsync();
}

} // namespace ember::city
