#pragma once

#include <string>

namespace ember::city {
class CityWeatherConfig;
}

namespace ember::session::TemperatureHelper {

// In the player's unit. The green skin shows it as a percentage of the way from the city's coldest to its warmest.
std::string GetTemperatureString(double celsius, const city::CityWeatherConfig& weather);

} // namespace ember::session::TemperatureHelper
