#pragma once

#include "session/IManager.h"

#include <string_view>
#include <vector>

namespace ember::city {

class City;

// The simulations that prices and rewards act on. A city's root enters its city once the state is set, and takes it
// out before letting it go. At any other time, loading included, the city's rewards wait in its record.
class RunningCities final : public session::IManager {
public:
    void Add(City& city) { _cities.push_back(&city); }
    void Remove(City& city) { std::erase(_cities, &city); }

    // Null for a city that is not running.
    City* Find(std::string_view cityId) const;
    // Throws for one that is not.
    City& Get(std::string_view cityId) const;

private:
    std::vector<City*> _cities;
};

} // namespace ember::city
