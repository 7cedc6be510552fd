#pragma once

#include "base/Handle.h"
#include "base/Task.h"
#include "city/config/CitySoundConfig.h"
#include "city/viewmodels/SimulationEvents.h"
#include "foundation/GlobalEventManager.h"

#include <deque>
#include <map>

namespace ember::sound {
class SoundManager;
}

namespace ember::city {

class BuildingViewModel;
class CityViewModel;
enum class BuildingState : uint32_t;

// Plays a city's music and its nature in turn, each clip to its end, and every clip of a type before any comes again.
// Enabled anew, it goes on with the clip that would have been next.
class CityAmbientController final : public Object {
public:
    explicit CityAmbientController(const CitySoundConfig& config) : _config(config) {}

    void Enable();
    // The clip fades out.
    void Disable();

private:
    Task<> PlayForever(CancellationToken token);
    Task<> PlayNext();
    const CityAmbientSound& GetNext();

    const CitySoundConfig& _config;
    std::map<CityAmbientType, std::deque<const CityAmbientSound*>> _queue;
    CityAmbientType _currentType = CityAmbientType::Music;
    const CityAmbientSound* _currentSound = nullptr;
    // It may go first when the game quits.
    Handle<sound::SoundManager> _sounds;
    CancellationSource _stop;
    Task<> _loop;
};

// The sounds of a loaded city that come from no place in it: its ambience, its building works and its hiring.
// `CityCore` owns it.
class CitySoundController final : public Object, public ISubscriber<AssignWorkerEvent> {
public:
    // A city without a sound configuration has no ambience.
    explicit CitySoundController(const CitySoundConfig* config);
    void Dispose();

    void SetCityViewModel(CityViewModel& cityViewModel);
    void StartAmbient();
    void StopAmbient();

private:
    void OnBuildingStateUpdated(const std::shared_ptr<BuildingViewModel>& building, BuildingState state,
                                BuildingState oldState);
    void OnEvent(const AssignWorkerEvent& event) override;

    std::optional<CityAmbientController> _ambientController;
    Handle<CityViewModel> _cityViewModel;
};

} // namespace ember::city
