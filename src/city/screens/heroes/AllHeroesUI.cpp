/*
 * Builds the hero roster once, when the screen opens, by cloning one of two templates for each
 * configured hero. A click on any slot opens that hero's own screen over the same city core.
 */
#include "city/screens/heroes/AllHeroesUI.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/screens/heroes/HeroSlots.h"
#include "city/screens/heroes/HeroUI.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityViewModel.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

namespace ember::city {

Task<> AllHeroesUI::InitializeInternal() {
    InitializeFrame(Model<AllHeroesUIModel>().Core);
    PopulateHeroes();
    co_await TweenInAsync();
}

void AllHeroesUI::PopulateHeroes() {
    const HeroSlot::ClickCallback onClick = Bind<&AllHeroesUI::OnHeroClicked>(this);
    _lockedTitleRoot->SetActive(false);
    for (const CityHeroRuntimeConfig& hero : _cityCore->GetCity().Config().Heroes) {
        // A hero found in the city's view model counts as unlocked, even if its config is hidden.
        // Hidden matters only for locked heroes, which are then left out.
        if (_cityCore->ViewModel().GetHero(hero.Balance->Guid())) {
            GameObjectExtensions::Clone(*_unlockedHeroTemplate)->Initialize(hero, onClick);
        } else if (!hero.Hidden) {
            GameObjectExtensions::Clone(*_lockedHeroTemplate)->Initialize(hero, onClick);
            // The title starts hidden and appears only with the first locked slot, so a full
            // roster has no empty section.
            _lockedTitleRoot->SetActive(true);
        }
    }
}

void AllHeroesUI::OnHeroClicked(const std::string& heroId) {
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<HeroUI>(
        std::make_shared<HeroUIModel>(*_cityCore, heroId)));
}

} // namespace ember::city
