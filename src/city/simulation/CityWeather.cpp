/*
 * Works out the city's temperature from the hour, the train and the disasters, and from it how
 * fast citizens gain or lose warmth. Update adds the three in turn, clamps the sum to the
 * configured limits and hands it to SetTemperature, which keeps the hourly warmth in step with the
 * stored temperature. SetState goes through SetTemperature too, so a restored city has both values
 * in step.
 */
#include "city/simulation/CityWeather.h"

#include "base/Checked.h"
#include "base/Numeric.h"
#include "city/config/BuildingConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/config/TrainBuildingRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {

CityWeather::CityWeather(City& city, const CityWeatherRuntimeConfig& config) : _city(city), _config(config) {
    for (const auto& disaster : Required(config.Balance).Disasters())
        _disasters.Add(WeatherDisasterBase::Create(Required(disaster), city));
}

BusyTime CityWeather::Update() {
    double temperature = 0;
    BusyTime busy = GetDailyTemp(temperature);
    temperature = AddTrainWarmth(temperature);

    _satietyDecreaseCoefficient = 1;
    for (const auto& disaster : _disasters) {
        busy.Apply(disaster->Update());
        temperature += disaster->TemperatureDelta();
        // Deltas add up, but of the coefficients the largest counts: 1.2 and 1.5 give 1.5. None
        // can pull the result below 1.
        _satietyDecreaseCoefficient = std::max(_satietyDecreaseCoefficient, disaster->SatietyDecreaseCoefficient());
    }

    const double min = _config.Balance->MinTemp();
    const double max = _config.Balance->MaxTemp();
    // std::clamp is undefined when the lower bound exceeds the upper, so such limits are refused
    // first.
    if (min > max)
        throw ArgumentError("The lowest temperature {} is above the highest {}", min, max);
    SetTemperature(std::clamp(temperature, min, max));
    return busy;
}

CityWeather::State CityWeather::GetState() const {
    State state{_temperature, {}};
    for (const auto& disaster : _disasters)
        state.Disasters.push_back(disaster->GetState());
    return state;
}

void CityWeather::SetState(const State& state) {
    SetTemperature(state.Temperature);
    for (const auto& saved : state.Disasters) {
        // Matched by id: a null entry, or one with no live counterpart, is skipped.
        auto* disaster = _disasters.Find([&](const auto& candidate) { return saved && candidate.Id() == saved->Id; });
        if (disaster)
            disaster->SetState(*saved);
    }
}

// The wait is counted from the whole hour. In the day's last range it is not positive, and so asks for nothing.
BusyTime CityWeather::GetDailyTemp(double& temperature) const {
    const auto& ranges = _config.Balance->DailyTemp();
    if (ranges.empty())
        return {};

    const int64_t hour = _city.Time().Hours();
    // With ranges at 6, 12 and 20, hour 14 stops at the 12 range and waits 20 - 14 = 6 hours. Hour
    // 3 precedes them all and takes the first range.
    size_t current = ranges.size() - 1;
    while (current > 0 && ranges[current].Hour() > hour)
        --current;
    temperature = ranges[current].Temp();
    if (ranges.size() == 1 && ranges[0].Hour() > hour)
        return BusyTime::OneDay;
    return {(ranges[(current + 1) % ranges.size()].Hour() - hour) * CityTime::Hour, true};
}

double CityWeather::AddTrainWarmth(double temperature) const {
    const Train* train = _city.GetTrain();
    if (!train)
        return temperature;
    const auto& params = train->Config().Balance->WarmParams();
    return temperature + (train->Warm() + params.PeopleCost() * _city.AliveCitizenCount() +
                          params.BuildingCost() * _city.BuildingsLevelSum());
}

void CityWeather::SetTemperature(double temperature) {
    if (temperature == _temperature)
        return;
    _temperature = temperature;
    const auto& params = _city.Config().CitizenParams.WarmnessParams;
    const double exponent = temperature < 0 ? params.MinusTemperatureExponent() : params.PlusTemperatureExponent();
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is put back
    // afterwards: -4 with exponent 1.5 gives -8.
    const double strength =
        temperature == 0 ? 0 : std::copysign(std::pow(std::abs(temperature), exponent), temperature);
    _warmnessChangingPerHour =
        SaturatingCast(strength * params.ThermalConductivityCoefficient() * CityTime::MinutesInHour / 100);
}

} // namespace ember::city
