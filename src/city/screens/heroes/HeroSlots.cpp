/*
 * Fills the roster's hero cards and the panel that names a hero's work place. Both kinds of card
 * start with ShowHero, which activates the card, sets the common pictures and binds the click;
 * then each adds its own part, a name or the way to obtain the hero. Cards are built from
 * configuration, while the busy panel reads a live view model.
 */
#include "city/screens/heroes/HeroSlots.h"

#include "city/screens/heroes/HeroDisplay.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "engine/canvas/Image.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void HeroSlot::ShowHero(const CityHeroRuntimeConfig& hero, ClickCallback onClick) {
    Owner().SetName(hero.Balance->Name());
    Owner().SetActive(true);
    HeroDisplay::ShowPicture(_heroIcon, hero.Balance->FullIconAsset());
    HeroDisplay::ShowBackground(_rarityFrame, hero.Rarity);
    HeroDisplay::ShowClassIcon(_classIcon, hero.Class);
    // The closure owns copies of the callback and the id, so a later click does not depend on this
    // call's parameters.
    _selectBtn->SetCallback([onClick, id = hero.Balance->Guid()] { onClick(id); });
}

void UnlockedHeroSlot::Initialize(const CityHeroRuntimeConfig& hero, ClickCallback onClick) {
    ShowHero(hero, std::move(onClick));
    _nameText->Initialize(hero.Balance->NameTextId());
}

void LockedHeroSlot::Initialize(const CityHeroRuntimeConfig& hero, ClickCallback onClick) {
    ShowHero(hero, std::move(onClick));
    if (hero.Specialization)
        HeroDisplay::ShowPicture(_specIcon, hero.Specialization->GlyphLight());
    if (hero.ObtainSource) {
        HeroDisplay::ShowPicture(_howObtainIcon, hero.ObtainSource->HowObtainIconAsset());
        _howObtainText->Initialize(hero.ObtainSource->HowObtainTextId());
    }
}

// A null hero takes the same path as a hero without a building.
void HeroBusyPanel::Initialize(const CityHeroViewModel* hero) {
    const std::shared_ptr<BuildingViewModel> building = hero ? hero->GetAssignedBuilding() : nullptr;
    Owner().SetActive(building != nullptr);
    if (!building)
        return;
    const bool match = hero->Specialization() == building->Structure().Specialization();
    _matchSpecRoot->SetActive(match);
    _notMatchSpecRoot->SetActive(!match);
    // Both looks are switched on each call, because the panel is used again for another hero and
    // may still show the other look.
    _matchSpecBuildingText->Owner().SetActive(match);
    _notMatchSpecBuildingText->Owner().SetActive(!match);
    (match ? _matchSpecBuildingText : _notMatchSpecBuildingText)->Initialize(building->LocaleName());
}

} // namespace ember::city
