/*
 * Exposes a disaster's remaining ticks, temperature change and activity, and posts news when a
 * storm becomes active. The ticks are interpolated between samples, while activity tests the plain
 * count. The triggered kind adds starting and stopping by hand.
 */
#include "city/viewmodels/WeatherDisasterViewModel.h"

#include "city/simulation/City.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/ViewModelsHelper.h"

namespace ember::city {

WeatherDisasterViewModel::WeatherDisasterViewModel(std::shared_ptr<WeatherDisasterBase> disaster)
    : BaseViewModel(std::move(disaster)),
      _ticksRemain(RegisterInterpolatedProperty([this] { return Model().GetTicksRemain(); },
                                                Bind<&ViewModelsHelper::InterpolateLong>())),
      _temperatureDelta(RegisterProperty([this] { return Model().TemperatureDelta(); })),
      _active(RegisterProperty([this] { return Model().GetTicksRemain() > 0; })) {
    _active.SubscribeAndInvoke(Bind<&WeatherDisasterViewModel::ReportStorm>(this));
}

const std::type_info& WeatherDisasterViewModel::Type() const {
    // Applied to a reference, typeid gives the type of the actual disaster, not of the base.
    const WeatherDisasterBase& disaster = Model();
    return typeid(disaster);
}

std::string WeatherDisasterViewModel::Name() const {
    return DiagnosticName(Type());
}

sound::SoundSettingsRuntime WeatherDisasterViewModel::SoundOnBegin() const {
    return Model().ConfigBase().SoundOnBegin().ToSoundSettings("begin_" + Name());
}

void WeatherDisasterViewModel::ReportStorm(bool active) const {
    if (!active)
        return;
    // Types are compared exactly, so a class derived from one of these would not match. Other
    // disasters pass without news.
    if (Type() == typeid(WeatherStorm))
        PostNews(CityNews::Blizzard);
    else if (Type() == typeid(WeatherIceStorm) || Type() == typeid(WeatherTriggerIceStorm))
        PostNews(CityNews::IceStorm);
}

// Model() gives only the base type, so a reference to the triggered kind is kept for its own
// calls.
WeatherTriggerDisasterViewModel::WeatherTriggerDisasterViewModel(
    City& city, const std::shared_ptr<WeatherTriggerDisasterBase>& disaster)
    : WeatherDisasterViewModel(disaster), _city(city), _disaster(*disaster) {}

int WeatherTriggerDisasterViewModel::DisasterId() const {
    return _disaster.Id();
}

void WeatherTriggerDisasterViewModel::Start() {
    _disaster.Start();
    // Saved after the change, so that the save can include it.
    _city.Save();
}

void WeatherTriggerDisasterViewModel::Stop() {
    _disaster.Stop();
    _city.Save();
}

} // namespace ember::city
