#include "session/TemperatureHelper.h"

#include "base/Format.h"
#include "base/Numeric.h"
#include "city/config/CityWeatherConfig.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::session::TemperatureHelper {

std::string GetTemperatureString(double celsius, const city::CityWeatherConfig& weather) {
    if (Constants::Instance().UseGreenSkin) {
        const auto share = static_cast<float>((celsius - weather.MinTemp()) / (weather.MaxTemp() - weather.MinTemp()));
        return Format("{0}%", SaturatingCast(RoundHalfToEven(share * 100)));
    }
    if (GameSession::GetPlayerProgress().SettingsState.CelsiusTemperature)
        return Format("{0:0.0}C°", celsius);
    return Format("{0:0.0}F", celsius * 1.8f + 32);
}

} // namespace ember::session::TemperatureHelper
