/*
 * Registers the hero screens, cards and busy panel in one call; the further includes complete
 * classes, such as Image and CurrencyPanel, that the registered types' headers only forward
 * declare.
 */
#include "base/TypeOf.h"
#include "city/CityTypes.h"
#include "city/screens/heroes/AllHeroesUI.h"
#include "city/screens/heroes/GradeUpHeroUI.h"
#include "city/screens/heroes/HeroSlots.h"
#include "city/screens/heroes/HeroUI.h"
#include "city/screens/heroes/NewHeroUI.h"
#include "city/screens/main/CurrencyPanel.h"
#include "engine/canvas/Image.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void RegisterHeroScreenTypes() {
    RegisterTypes<AllHeroesUI, HeroUI, GradeUpHeroUI, NewHeroUI, UnlockedHeroSlot, LockedHeroSlot, HeroBusyPanel>();
}

} // namespace ember::city
