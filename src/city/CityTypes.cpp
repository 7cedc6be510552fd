#include "city/CityTypes.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterConfigTypes();
    RegisterEconomyTypes();
    RegisterSimulationTypes();
    RegisterViewTypes();
}

} // namespace ember::city
