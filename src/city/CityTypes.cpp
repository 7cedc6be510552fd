/*
 * Registers the city's types in one call, handing over to one function per area and listing only
 * the effects configuration directly.
 */
#include "city/CityTypes.h"
#include "base/TypeOf.h"
#include "city/effects/EffectsConfig.h"
#include "engine/scene/Template.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterBuildingScreenTypes();
    RegisterConfigTypes();
    RegisterEconomyTypes();
    RegisterHeroScreenTypes();
    RegisterMainScreenTypes();
    RegisterTypes<EffectsConfig>();
    RegisterPopupTypes();
    RegisterSimulationTypes();
    RegisterViewTypes();
}

} // namespace ember::city
