#include "city/CityTypes.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterBuildingScreenTypes();
    RegisterConfigTypes();
    RegisterEconomyTypes();
    RegisterSimulationTypes();
    RegisterViewTypes();
}

} // namespace ember::city
