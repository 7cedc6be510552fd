#pragma once

#include "base/Describe.h"
#include "city/config/CityWeatherConfig.h"
#include "city/simulation/CityTime.h"

#include <memory>

namespace ember::city {

class City;

struct WeatherDisasterStateBase {
    virtual ~WeatherDisasterStateBase() = default;

    int Id = 0;
    DESCRIBE(WeatherDisasterStateBase, void, OmitZeros, Id);
};

struct WeatherStormState final : WeatherDisasterStateBase {
    int64_t TicksFrom = 0;
    int64_t TicksTo = 0;
    double DeltaTemp = 0;
    DESCRIBE(WeatherStormState, WeatherDisasterStateBase, TicksFrom, TicksTo, DeltaTemp);
};

struct WeatherIceStormState final : WeatherDisasterStateBase {
    int64_t StartWaitTicks = 0;
    int64_t WaitTicks = 0;
    int64_t EndTicks = 0;
    double LimitTemp = 0;
    double DeltaTemp = 0;
    DESCRIBE(WeatherIceStormState, WeatherDisasterStateBase, StartWaitTicks, WaitTicks, EndTicks, LimitTemp, DeltaTemp);
};

struct WeatherTriggerIceStormState final : WeatherDisasterStateBase {
    bool Active = false;
    double DeltaTemp = 0;
    DESCRIBE(WeatherTriggerIceStormState, WeatherDisasterStateBase, Active, DeltaTemp);
};

// Bad weather: while it lasts it changes the temperature and makes citizens hungry sooner. Owned by the city's weather.
// Its temperatures are drawn with a signed number, so one can lie below its authored range by that range's width.
class WeatherDisasterBase {
public:
    // Makes the kind of disaster that the configuration describes, and draws its first schedule.
    static std::unique_ptr<WeatherDisasterBase> Create(const WeatherDisasterConfigBase& config, City& city);
    virtual ~WeatherDisasterBase() = default;

    const WeatherDisasterConfigBase& ConfigBase() const { return _configBase; }
    int Id() const { return _configBase.Id(); }
    // As of the last update.
    double SatietyDecreaseCoefficient() const { return _satietyDecreaseCoefficient; }
    double TemperatureDelta() const { return _temperatureDelta; }

    virtual BusyTime Update() = 0;
    // Above 0 exactly while the disaster lasts.
    virtual int64_t GetTicksRemain() const = 0;
    virtual std::shared_ptr<WeatherDisasterStateBase> GetState() const = 0;
    // Ignores the record of another kind.
    virtual void SetState(const WeatherDisasterStateBase& state) = 0;

protected:
    WeatherDisasterBase(const WeatherDisasterConfigBase& config, City& city) : _city(city), _configBase(config) {}

    int64_t Now() const;
    void SetEffect(bool raging, double deltaTemp);
    void SetTemperatureDelta(double deltaTemp) { _temperatureDelta = deltaTemp; }

    City& _city;

private:
    const WeatherDisasterConfigBase& _configBase;
    double _satietyDecreaseCoefficient = 1;
    double _temperatureDelta = 0;
};

// A disaster that is started and stopped from outside.
class WeatherTriggerDisasterBase : public WeatherDisasterBase {
public:
    virtual void Start() = 0;
    virtual void Stop() = 0;

protected:
    using WeatherDisasterBase::WeatherDisasterBase;
};

// One kind of disaster: its configuration and the record that it saves, which a restore checks through `CheckState`.
template <class TConfig, class TState, class Base = WeatherDisasterBase>
class WeatherDisasterOf : public Base {
public:
    WeatherDisasterOf(const TConfig& config, City& city) : Base(config, city), _config(config) {
        _state.Id = this->Id();
    }

    const TConfig& Config() const { return _config; }
    std::shared_ptr<WeatherDisasterStateBase> GetState() const final { return std::make_shared<TState>(_state); }
    void SetState(const WeatherDisasterStateBase& state) final {
        if (const auto* saved = dynamic_cast<const TState*>(&state))
            _state = *saved;
        CheckState();
    }

protected:
    // Throws for a saved time out of range.
    virtual void CheckState() const {}

    const TConfig& _config;
    TState _state;
};

// Comes back again and again.
class WeatherStorm final : public WeatherDisasterOf<WeatherStormConfig, WeatherStormState> {
public:
    WeatherStorm(const WeatherStormConfig& config, City& city);

    BusyTime Update() override;
    int64_t GetTicksRemain() const override;

private:
    void CheckState() const override;
    void Schedule();
};

// Breaks out when the city has been warm for long enough.
class WeatherIceStorm final : public WeatherDisasterOf<WeatherIceStormConfig, WeatherIceStormState> {
public:
    WeatherIceStorm(const WeatherIceStormConfig& config, City& city);

    BusyTime Update() override;
    int64_t GetTicksRemain() const override;

private:
    void CheckState() const override;
    void Schedule();
};

// Has no end of its own: while it lasts, the largest number of ticks remains.
class WeatherTriggerIceStorm final
    : public WeatherDisasterOf<WeatherTriggerIceStormConfig, WeatherTriggerIceStormState, WeatherTriggerDisasterBase> {
public:
    using WeatherDisasterOf::WeatherDisasterOf;

    void Start() override;
    void Stop() override;
    BusyTime Update() override;
    int64_t GetTicksRemain() const override { return _state.Active ? INT64_MAX : 0; }
};

} // namespace ember::city
