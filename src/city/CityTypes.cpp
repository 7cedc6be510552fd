#include "city/CityTypes.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterConfigTypes();
    RegisterSimulationTypes();
}

} // namespace ember::city
