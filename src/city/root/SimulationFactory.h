#pragma once

#include <memory>
#include <string>

namespace ember::city {

class CityConfig;
class CitySimulation;
struct CitySnapshot;
struct PreviousCitySimulationState;

// Makes a city's simulation with its view models.
namespace SimulationFactory {

struct Result {
    std::unique_ptr<CitySimulation> Simulation;
    bool IsNew = false;
};

Result Create(const CityConfig& cityConfig, const PreviousCitySimulationState& previousCityState);
// A snapshot that cannot be restored gives a new city, once the progress file has been copied aside.
Result Create(const CityConfig& cityConfig, const CitySnapshot& state,
              const PreviousCitySimulationState& previousCityState);

// For a saved city that restored and then failed to start: the progress file is copied aside and the city's snapshot
// dropped, so that it begins anew.
void Abandon(const std::string& cityId);

} // namespace SimulationFactory
} // namespace ember::city
