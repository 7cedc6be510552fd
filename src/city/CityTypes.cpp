#include "city/CityTypes.h"

namespace ember::city {

void RegisterCityTypes() {
    RegisterConfigTypes();
}

} // namespace ember::city
