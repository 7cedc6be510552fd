#pragma once

#include "engine/scene/Component.h"
#include "reactive/Subscriptions.h"

namespace ember::inline engine {
class Animator;
class Image;
class Text;
} // namespace ember::inline engine

namespace ember::city {

class CityWeatherConfig;

// The thermometer, and the frost that grows over the screen at and below zero. Both glide to each new temperature.
class TemperaturePanel final : public Component {
public:
    // The frost's strength below a temperature.
    struct FrozenFxSettings {
        float Temperature = 0;
        float Strength = 0;
        DESCRIBE(FrozenFxSettings, void, Temperature, Strength);
    };

    void Initialize(const IObservableProperty<double>& temperature, const CityWeatherConfig& weather);
    void UpdateTemperatureText();

private:
    void OnUpdate() override;
    void OnDestroy() override { _subscriptions.Clear(); }

    void OnTemperatureChanged(double temperature);
    void LerpTemperature();
    void UpdateFrost();
    float FrostStrength() const;

    Handle<Text> _temperatureText;
    Handle<Image> _temperatureSliderImage;
    // Has the flag "Frozen" and the number "Strength".
    Handle<Animator> _frozenFx;
    // From mild to cold.
    std::vector<FrozenFxSettings> _frozenFxSettings{{0, 0.76f}, {-15, 0.88f}, {-40, 1}};
    DESCRIBE(TemperaturePanel, Component, _temperatureText, _temperatureSliderImage, _frozenFx, _frozenFxSettings);

    const CityWeatherConfig* _weather = nullptr;
    Subscriptions _subscriptions;
    // Empty until the first temperature, which is shown at once.
    std::optional<double> _lerpTemperatureStart;
    double _previousTemperature = 0;
    double _targetTemperature = 0;
    double _currentTemperature = 0;
    float _frozenFxStrength = 0;
    float _frozenFxVelocity = 0;
};

} // namespace ember::city
