#include "city/CityTypes.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterConfigTypes();
    RegisterEconomyTypes();
    RegisterSimulationTypes();
}

} // namespace ember::city
