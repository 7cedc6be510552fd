/*
 * Looks a running city up by the id in its balance, comparing one after another; Find leaves
 * absence to the caller, while Get turns it into an exception.
 */
#include "city/economy/RunningCities.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {

City* RunningCities::Find(std::string_view cityId) const {
    for (City* city : _cities) {
        if (city->Config().Balance->Id() == cityId)
            return city;
    }
    return nullptr;
}

City& RunningCities::Get(std::string_view cityId) const {
    if (City* city = Find(cityId))
        return *city;
    throw InvalidOperationError("No active city core for {}", cityId);
}

} // namespace ember::city
