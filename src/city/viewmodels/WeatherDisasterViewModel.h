#pragma once

#include "city/viewmodels/BaseViewModel.h"
#include "sound/SoundSettings.h"

#include <typeinfo>

namespace ember::city {

class City;
class WeatherDisasterBase;
class WeatherTriggerDisasterBase;

// One kind of bad weather, whether or not it is raging now.
class WeatherDisasterViewModel : public BaseViewModel<WeatherDisasterBase> {
public:
    explicit WeatherDisasterViewModel(std::shared_ptr<WeatherDisasterBase> disaster);

    // The disaster's class: WeatherStorm, WeatherIceStorm or WeatherTriggerIceStorm.
    const std::type_info& Type() const;
    std::string Name() const;
    sound::SoundSettingsRuntime SoundOnBegin() const;

    // The largest integer for a disaster with no end of its own.
    const IObservableProperty<int64_t>& TicksRemain() const { return _ticksRemain; }
    const IObservableProperty<double>& TemperatureDelta() const { return _temperatureDelta; }
    const IObservableProperty<bool>& Active() const { return _active; }

private:
    void ReportStorm(bool active) const;

    const IObservableProperty<int64_t>& _ticksRemain;
    const IObservableProperty<double>& _temperatureDelta;
    const IObservableProperty<bool>& _active;
};

// A disaster that quests start and stop.
class WeatherTriggerDisasterViewModel final : public WeatherDisasterViewModel {
public:
    WeatherTriggerDisasterViewModel(City& city, const std::shared_ptr<WeatherTriggerDisasterBase>& disaster);

    int DisasterId() const;
    void Start();
    void Stop();

private:
    City& _city;
    WeatherTriggerDisasterBase& _disaster;
};

} // namespace ember::city
