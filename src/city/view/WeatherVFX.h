#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
}

namespace ember::city {

class CityViewModel;
class WeatherDisasterViewModel;

// Shows one kind of weather at a time: an ice storm, or else a storm, or else the snowfall that comes and goes by
// itself. Each is an animator's flag "Active". Any may be missing, and several may share an animator.
class WeatherVFX final : public Component {
public:
    void Initialize(const CityViewModel& city);

private:
    using Disasters = std::vector<Handle<WeatherDisasterViewModel>>;

    void OnUpdate() override;
    void UpdateDefaultFx();

    Handle<Animator> _defaultFx;
    Handle<Animator> _stormFx;
    Handle<Animator> _iceStormFx;
    // In seconds.
    float _defaultFxDelayMin = 20;
    float _defaultFxDelayMax = 120;
    float _defaultFxDurationMin = 30;
    float _defaultFxDurationMax = 90;
    DESCRIBE(WeatherVFX, Component, _defaultFx, _stormFx, _iceStormFx, _defaultFxDelayMin, _defaultFxDelayMax,
             _defaultFxDurationMin, _defaultFxDurationMax);

    Disasters _storms;
    Disasters _iceStorms;
    double _defaultFxPeriodEnd = 0;
    bool _defaultFxActive = false;
    bool _initialized = false;
};

} // namespace ember::city
