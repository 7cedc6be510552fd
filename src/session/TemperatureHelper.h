#pragma once

#include <string>

namespace ember::city {
class CityWeatherConfig;
}

namespace ember::session::TemperatureHelper {

// In the player's unit. The green skin shows it as a percentage of the way from the city's coldest to its warmest.
std::string GetTemperatureString(double celsius, const city::CityWeatherConfig& weather);
// A difference of temperature, such as the warmth a building gives, in the player's unit and with two decimals. With
// `forceShowSign` a rise has a plus.
std::string GetTemperatureChangeString(double celsius, bool forceShowSign);

} // namespace ember::session::TemperatureHelper
