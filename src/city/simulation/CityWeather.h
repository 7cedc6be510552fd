#pragma once

#include "city/simulation/CityList.h"
#include "city/simulation/WeatherDisasters.h"

namespace ember::city {

struct CityWeatherRuntimeConfig;

// The temperature in the city: the daily curve, plus the train's heat, plus whatever disasters are raging.
class CityWeather {
public:
    struct State {
        double Temperature = 0;
        std::vector<std::shared_ptr<const WeatherDisasterStateBase>> Disasters;
        DESCRIBE(State, void, OmitZeros, Temperature, Disasters);
    };

    CityWeather(City& city, const CityWeatherRuntimeConfig& config);

    const CityWeatherRuntimeConfig& Config() const { return _config; }
    const CityList<std::unique_ptr<WeatherDisasterBase>>& Disasters() const { return _disasters; }

    // These are as of the last update.
    double Temperature() const { return _temperature; }
    double SatietyDecreaseCoefficient() const { return _satietyDecreaseCoefficient; }
    // The points of warmth that this temperature gives a citizen in an hour, or takes.
    int WarmnessChangingPerHour() const { return _warmnessChangingPerHour; }

    BusyTime Update();

    State GetState() const;
    void SetState(const State& state);
    static bool ValidateEquality(const CityWeather& a, const CityWeather& b, const std::string& name);

private:
    BusyTime GetDailyTemp(double& temperature) const;
    double AddTrainWarmth(double temperature) const;
    void SetTemperature(double temperature);

    City& _city;
    const CityWeatherRuntimeConfig& _config;
    CityList<std::unique_ptr<WeatherDisasterBase>> _disasters;
    double _temperature = 0;
    double _satietyDecreaseCoefficient = 1;
    int _warmnessChangingPerHour = 0;
};

} // namespace ember::city
