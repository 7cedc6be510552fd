/*
 * Makes simulations with view models, and turns to a new city when a snapshot cannot be restored.
 */
#include "city/root/SimulationFactory.h"

#include "base/Log.h"
#include "city/economy/CityCommands.h"
#include "city/root/CitySimulation.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"

namespace ember::city::SimulationFactory {

namespace {

constexpr bool WithViewModel = true;

void KeepFileAside() {
    session::GameSession::GetManager<session::PlayerProgressSaveLocalManager>().CopyFileAside(".unrestorable");
}

} // namespace

Result Create(const CityConfig& cityConfig, const PreviousCitySimulationState& previousCityState) {
    return {std::make_unique<CitySimulation>(cityConfig, previousCityState, WithViewModel), true};
}

Result Create(const CityConfig& cityConfig, const CitySnapshot& state,
              const PreviousCitySimulationState& previousCityState) {
    try {
        return {std::make_unique<CitySimulation>(cityConfig, state, WithViewModel), false};
    } catch (const std::exception& error) {
        Log::Error("Failed to load city state! Creating new city...");
        Log::Error("{}", error.what());
    }
    // Copied before the new city is made, so that the copy still has the failed snapshot. This is
    // outside the try, so a failure of the new city goes to the caller.
    KeepFileAside();
    return Create(cityConfig, previousCityState);
}

void Abandon(const std::string& cityId) {
    // The copy comes first because the command then puts an empty state in place of the snapshot.
    KeepFileAside();
    SaveSimulationStateCommand(cityId, {}).Execute();
}

} // namespace ember::city::SimulationFactory
