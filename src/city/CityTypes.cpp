#include "city/CityTypes.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterBuildingScreenTypes();
    RegisterConfigTypes();
    RegisterEconomyTypes();
    RegisterMainScreenTypes();
    RegisterSimulationTypes();
    RegisterViewTypes();
}

} // namespace ember::city
