/*
 * Sorts the city's disasters by type into storms and ice storms, once, and on each update switches
 * the animators to the one effect that should show. Updates do nothing until Initialize has run.
 * The snowfall's timer runs on beneath a storm, so when the storm ends the snowfall shows or not
 * as its own period has it.
 */
#include "city/view/WeatherVFX.h"

#include "city/simulation/WeatherDisasters.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"
#include "foundation/Random.h"

namespace ember::city {
namespace {

bool IsRaging(const Handle<WeatherDisasterViewModel>& disaster) {
    return disaster && disaster->Active().Value();
}

} // namespace

void WeatherVFX::Initialize(const CityViewModel& city) {
    for (const std::shared_ptr<WeatherDisasterViewModel>& disaster : city.Disasters()) {
        const std::type_info& type = disaster->Type();
        if (type == typeid(WeatherStorm))
            _storms.emplace_back(disaster.get());
        else if (type == typeid(WeatherIceStorm) || type == typeid(WeatherTriggerIceStorm))
            _iceStorms.emplace_back(disaster.get());
    }
    // A period that ends now makes the first update turn the snowfall on.
    _defaultFxPeriodEnd = Time().Now();
    _initialized = true;
}

void WeatherVFX::OnUpdate() {
    if (!_initialized)
        return;
    UpdateDefaultFx();

    const Animator* shown = nullptr;
    if (std::ranges::any_of(_iceStorms, IsRaging))
        shown = _iceStormFx.Get();
    else if (std::ranges::any_of(_storms, IsRaging))
        shown = _stormFx.Get();
    else if (_defaultFxActive)
        shown = _defaultFx.Get();

    // Compares animators, not slots, so slots that share one agree on its flag. A null `shown`
    // turns all effects off, as when an ice storm rages without an animator.
    for (Animator* effect : {_defaultFx.Get(), _stormFx.Get(), _iceStormFx.Get()}) {
        if (effect)
            effect->SetBool("Active", effect == shown);
    }
}

void WeatherVFX::UpdateDefaultFx() {
    if (Time().Now() < _defaultFxPeriodEnd)
        return;
    _defaultFxActive = !_defaultFxActive;
    _defaultFxPeriodEnd = Time().Now() + (_defaultFxActive ? Random::Range(_defaultFxDurationMin, _defaultFxDurationMax)
                                                           : Random::Range(_defaultFxDelayMin, _defaultFxDelayMax));
}

} // namespace ember::city
