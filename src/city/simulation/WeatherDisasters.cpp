/*
 * Runs three kinds of bad weather against the city's tick clock. Create picks the class from the
 * configuration's dynamic type; after that each Update moves the schedule on, applies the effect
 * and returns how long it may be left alone. A storm follows a drawn timetable, an ice storm waits
 * on the city's temperature, and the triggered one obeys Start and Stop. The draws share the
 * city's random generator, so adding or reordering one shifts the results of those after it.
 */
#include "city/simulation/WeatherDisasters.h"

#include "base/Error.h"
#include "city/simulation/City.h"

namespace ember::city {
namespace {

double DrawTemperature(const auto& range, City& city) {
    // For a range from -10 to -4, a draw of 0.5 gives -7 and a draw of -0.5 gives -13.
    return range.From() + (range.To() - range.From()) * city.Random().NextDouble();
}

int64_t DrawTicks(const auto& minutes, City& city) {
    // The bounds are cut to whole minutes before the draw.
    return CityTime::SimulationMinutesToTicks(
        city.Random().NextInt(static_cast<int32_t>(minutes.From()), static_cast<int32_t>(minutes.To())));
}

} // namespace

std::unique_ptr<WeatherDisasterBase> WeatherDisasterBase::Create(const WeatherDisasterConfigBase& config, City& city) {
    if (const auto* storm = dynamic_cast<const WeatherStormConfig*>(&config))
        return std::make_unique<WeatherStorm>(*storm, city);
    if (const auto* iceStorm = dynamic_cast<const WeatherIceStormConfig*>(&config))
        return std::make_unique<WeatherIceStorm>(*iceStorm, city);
    if (const auto* triggered = dynamic_cast<const WeatherTriggerIceStormConfig*>(&config))
        return std::make_unique<WeatherTriggerIceStorm>(*triggered, city);
    throw InvalidDataError(DiagnosticName(typeid(config)));
}

int64_t WeatherDisasterBase::Now() const {
    return _city.Time().Ticks;
}

void WeatherDisasterBase::SetEffect(bool raging, double deltaTemp) {
    // In calm weather the coefficient is 1 and the delta 0.
    _satietyDecreaseCoefficient = raging ? _configBase.SatietyDecreaseCoefficient() : 1.0f;
    _temperatureDelta = raging ? deltaTemp : 0;
}

WeatherStorm::WeatherStorm(const WeatherStormConfig& config, City& city) : WeatherDisasterOf(config, city) {
    Schedule();
}

BusyTime WeatherStorm::Update() {
    // Both flags are taken before Schedule replaces the times they depend on. With a storm from
    // 100 to 150, tick 40 returns 60 and tick 120 returns 30; tick 150 draws the next storm and
    // returns the time until it starts.
    const bool begun = Now() >= _state.TicksFrom;
    const bool over = begun && Now() >= _state.TicksTo;
    if (over)
        Schedule();
    // The update that ends a storm still has the effect, at the next storm's temperature.
    SetEffect(begun, _state.DeltaTemp);
    return {(begun && !over ? _state.TicksTo : _state.TicksFrom) - Now(), true};
}

int64_t WeatherStorm::GetTicksRemain() const {
    return Now() < _state.TicksFrom ? 0 : std::max<int64_t>(_state.TicksTo - Now(), 0);
}

void WeatherStorm::CheckState() const {
    for (int64_t ticks : {_state.TicksFrom, _state.TicksTo})
        SavedRanges::Ticks("Storm time", ticks);
}

void WeatherStorm::Schedule() {
    _state.TicksFrom = Now() + DrawTicks(_config.Period(), _city);
    // The duration counts from the start of the storm, not from now.
    _state.TicksTo = _state.TicksFrom + DrawTicks(_config.Duration(), _city);
    _state.DeltaTemp = DrawTemperature(_config.T(), _city);
}

WeatherIceStorm::WeatherIceStorm(const WeatherIceStormConfig& config, City& city) : WeatherDisasterOf(config, city) {
    Schedule();
}

BusyTime WeatherIceStorm::Update() {
    if (Now() >= _state.EndTicks) {
        // A look that finds the city colder than the limit starts the wait over. With a wait of
        // 100 and the last cold look at tick 500, the storm can break out from tick 600.
        if (_city.Weather().Temperature() < _state.LimitTemp)
            _state.StartWaitTicks = Now();
        if (Now() - _state.StartWaitTicks < _state.WaitTicks) {
            SetEffect(false, 0);
            return {_state.WaitTicks, true};
        }
        _state.DeltaTemp = DrawTemperature(_config.DeltaTemp(), _city);
        _state.EndTicks = Now() + DrawTicks(_config.Duration(), _city);
        // Draws the limit and the wait for the following storm already; EndTicks alone keeps the
        // present one going.
        Schedule();
    }
    SetEffect(true, _state.DeltaTemp);
    return {_state.EndTicks - Now(), true};
}

int64_t WeatherIceStorm::GetTicksRemain() const {
    return std::max<int64_t>(_state.EndTicks - Now(), 0);
}

void WeatherIceStorm::CheckState() const {
    for (int64_t ticks : {_state.StartWaitTicks, _state.WaitTicks, _state.EndTicks})
        SavedRanges::Ticks("Ice storm time", ticks);
}

void WeatherIceStorm::Schedule() {
    _state.StartWaitTicks = Now();
    _state.LimitTemp = DrawTemperature(_config.LimitTemp(), _city);
    _state.WaitTicks = DrawTicks(_config.WaitTime(), _city);
}

void WeatherTriggerIceStorm::Start() {
    // Changes only the record; the effect follows at the next Update.
    _state.Active = true;
    _state.DeltaTemp = DrawTemperature(_config.DeltaTemp(), _city);
}

void WeatherTriggerIceStorm::Stop() {
    _state.Active = false;
    _state.DeltaTemp = 0;
}

// Its temperature holds whether or not it is on: stopping it is what sets that to zero.
BusyTime WeatherTriggerIceStorm::Update() {
    SetEffect(_state.Active, _state.DeltaTemp);
    SetTemperatureDelta(_state.DeltaTemp);
    return {GetTicksRemain(), true};
}

} // namespace ember::city
