#include "session/TemperatureHelper.h"

#include "base/Format.h"
#include "base/Numeric.h"
#include "city/config/CityWeatherConfig.h"
#include "localization/LocalizationManager.h"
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

std::string UnitText() {
    // Made once: the building screen asks every frame while the warmth changes, and a key this long is not kept inline.
    static const std::string celsius = "temperature.celsius", fahrenheit = "temperature.fahrenheit";
    return localization::LocalizationManager::Instance().GetText(InCelsius() ? celsius : fahrenheit);
}

} // namespace

std::string GetTemperatureString(double celsius, const city::CityWeatherConfig& weather) {
    if (Constants::Instance().UseGreenSkin) {
        const auto share = static_cast<float>((celsius - weather.MinTemp()) / (weather.MaxTemp() - weather.MinTemp()));
        return Format("{0}%", SaturatingCast(RoundHalfToEven(share * 100)));
    }
    return InCelsius() ? Format("{0:0.0}C°", celsius) : Format("{0:0.0}F", celsius * FahrenheitPerCelsius + 32);
}

std::string GetTemperatureChangeString(double celsius, bool forceShowSign) {
    const double shown = InCelsius() ? celsius : celsius * FahrenheitPerCelsius;
    return Format("{0}{1:0.00}{2}", forceShowSign && shown > 0 ? "+" : "", shown, UnitText());
}

} // namespace ember::session::TemperatureHelper
