/*
 * Picks the coldest running disaster and sounds its warning when the pick changes. A change in any
 * disaster's remaining ticks leads back to UpdateStatus.
 */
#include "city/screens/main/DisasterPanel.h"

#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "sound/SoundManager.h"

namespace ember::city {

void DisasterPanel::Initialize(const CityViewModel& cityViewModel) {
    // Shared ownership keeps the plain pointer _coldest valid.
    _disasters = cityViewModel.Disasters();
    UpdateStatus();
    for (const auto& disaster : _disasters)
        _subscriptions.Add(disaster->TicksRemain(), Bind<&DisasterPanel::UpdateStatus>(this));
}

void DisasterPanel::UpdateStatus() {
    const WeatherDisasterViewModel* previous = std::exchange(_coldest, nullptr);
    // Of deltas -10 and -25 the second wins; on a tie the earlier one stays.
    for (const auto& disaster : _disasters)
        if (disaster->TicksRemain().Value() > 0 &&
            (!_coldest || disaster->TemperatureDelta().Value() < _coldest->TemperatureDelta().Value()))
            _coldest = disaster.get();
    // Keeps the sound from repeating with every tick. When the coldest ends, a milder one still
    // running becomes the new pick and sounds again.
    if (!_coldest || _coldest == previous)
        return;
    if (const sound::SoundSettingsRuntime warning = _coldest->SoundOnBegin(); warning.clipReference)
        sound::SoundManager::Instance().Play(warning);
}

} // namespace ember::city
