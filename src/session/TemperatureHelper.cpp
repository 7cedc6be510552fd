/*
 * Formats a Celsius temperature, as a share of the city's range under the green skin and otherwise
 * in the unit the player has set.
 */
#include "session/TemperatureHelper.h"

#include "base/Format.h"
#include "base/Numeric.h"
#include "city/config/CityWeatherConfig.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::session::TemperatureHelper {
namespace {

// The nearest single-precision value of 1.8, as the thermometer has always used.
constexpr double FahrenheitPerCelsius = 1.8f;

bool InCelsius() {
    return GameSession::GetPlayerProgress().SettingsState.CelsiusTemperature;
}

} // namespace

std::string GetTemperatureString(double celsius, const city::CityWeatherConfig& weather) {
    if (Constants::Instance().UseGreenSkin) {
        // For 15 in a range of 10 to 30 the share is 0.25, shown as 25%. It is not clamped, so a
        // temperature outside the range gives a negative percentage or one above 100.
        const auto share = static_cast<float>((celsius - weather.MinTemp()) / (weather.MaxTemp() - weather.MinTemp()));
        return Format("{0}%", SaturatingCast(RoundHalfToEven(share * 100)));
    }
    return InCelsius() ? Format("{0:0.0}C°", celsius) : Format("{0:0.0}F", celsius * FahrenheitPerCelsius + 32);
}

} // namespace ember::session::TemperatureHelper
