/*
 * Turns a stream of temperatures into a gliding thermometer and a frost effect. A new value only
 * sets the target and the start time; OnUpdate then moves the shown temperature towards it and
 * redraws text, slider and frost. The frost's strength has a second smoothing of its own, which
 * runs each frame.
 */
#include "city/screens/main/TemperaturePanel.h"

#include "city/config/CityWeatherConfig.h"
#include "city/simulation/CityTime.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "session/TemperatureHelper.h"
#include "sound/SoundManager.h"

namespace ember::city {
namespace {

constexpr std::string_view Frozen = "Frozen";
constexpr std::string_view Strength = "Strength";
constexpr float AudibleStrength = 0.01f;
constexpr float FrostDampSeconds = 1;
constexpr float TransitionSeconds = CityTime::TicksToRealSeconds(CityTime::SimulationMinutesToTicks(5));

} // namespace

void TemperaturePanel::Initialize(const IObservableProperty<double>& temperature, const CityWeatherConfig& weather) {
    // This comes before Follow, because the first temperature redraws the text and that needs the
    // weather limits.
    _weather = &weather;
    // After a second Initialize the first value is again shown at once, not glided to from the old
    // one.
    _lerpTemperatureStart.reset();
    _subscriptions.Clear();
    _subscriptions.Follow(temperature, Bind<&TemperaturePanel::OnTemperatureChanged>(this));
}

void TemperaturePanel::OnTemperatureChanged(double temperature) {
    // The glide starts from the former target. For the first value that start is never used:
    // current and target are equal, so LerpTemperature returns early.
    _previousTemperature = std::exchange(_targetTemperature, temperature);
    if (!_lerpTemperatureStart) {
        _currentTemperature = temperature;
        UpdateTemperatureText();
    }
    _lerpTemperatureStart = Time().Now();
}

void TemperaturePanel::OnUpdate() {
    // The animator's own number is both the input and the result, and the velocity is carried from
    // frame to frame.
    _frozenFx->SetFloat(Strength, SmoothDamp(_frozenFx->GetFloat(Strength), _frozenFxStrength, _frozenFxVelocity,
                                             FrostDampSeconds, Time().DeltaTime()));
    LerpTemperature();
}

void TemperaturePanel::LerpTemperature() {
    if (!_lerpTemperatureStart || _currentTemperature == _targetTemperature)
        return;
    const double share = (Time().Now() - *_lerpTemperatureStart) / TransitionSeconds;
    // Halfway from -10 to -20 this gives -15. Once the time is up the exact target is assigned, so
    // the equality test above ends the redrawing.
    _currentTemperature = share < 1 ? std::lerp(_previousTemperature, _targetTemperature, share) : _targetTemperature;
    UpdateTemperatureText();
}

void TemperaturePanel::UpdateTemperatureText() {
    const CityWeatherConfig& weather = Required(_weather);
    _temperatureSliderImage->SetFillAmount(InverseLerp(static_cast<float>(weather.MinTemp()),
                                                       static_cast<float>(weather.MaxTemp()),
                                                       static_cast<float>(_currentTemperature)));
    _temperatureText->SetText(session::TemperatureHelper::GetTemperatureString(_currentTemperature, weather));
    UpdateFrost();
}

void TemperaturePanel::UpdateFrost() {
    // Read before SetBool overwrites it, since the change from thawed to frozen matters below.
    const bool wasFrozen = _frozenFx->GetBool(Frozen);
    const bool isFrozen = _currentTemperature <= 0;
    _frozenFx->SetBool(Frozen, isFrozen);
    if (!isFrozen)
        return;

    _frozenFxStrength = FrostStrength();
    const bool wasVisible = wasFrozen && _frozenFx->GetFloat(Strength) >= AudibleStrength;
    // Frost that has just begun takes its strength at once; later changes are left to the damping
    // in OnUpdate.
    if (!wasFrozen)
        _frozenFx->SetFloat(Strength, _frozenFxStrength);
    if (!wasVisible && _frozenFxStrength >= AudibleStrength)
        sound::SoundManager::Instance().Play(sound::SoundId::ScreenFreeze);
}

float TemperaturePanel::FrostStrength() const {
    // With the default steps, -20 passes 0 and -15 but not -40, which gives 0.88. At exactly 0 no
    // step passes, so the first one's strength stands. The last match wins, hence the order from
    // mild to cold.
    float strength = _frozenFxSettings.empty() ? 1 : _frozenFxSettings.front().Strength;
    for (const FrozenFxSettings& step : _frozenFxSettings)
        if (step.Temperature > _currentTemperature)
            strength = step.Strength;
    return strength;
}

} // namespace ember::city
