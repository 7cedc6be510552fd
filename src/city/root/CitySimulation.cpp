#include "city/root/CitySimulation.h"

#include "city/config/CityRuntimeConfig.h"

namespace ember::city {
namespace {

// The processor starts from the city's clock, so the city has its state before the processor is made.
template <class State>
std::unique_ptr<City> CreateCity(const CityConfig& config, void (City::*setState)(const State&), const State& state) {
    auto city = std::make_unique<City>(std::make_unique<CityRuntimeConfig>(config));
    (*city.*setState)(state);
    return city;
}

} // namespace

CitySimulation::CitySimulation(const CityConfig& config, const PreviousCitySimulationState& previousCityState)
    : _city(CreateCity(config, &City::SetInitialState, previousCityState)), _processor(*_city) {}

CitySimulation::CitySimulation(const CityConfig& config, const City::State& cityState)
    : _city(CreateCity(config, &City::SetState, cityState)), _processor(*_city) {}

void CitySimulation::Dispose() {
    _processor.Dispose();
    _city->Dispose();
}

} // namespace ember::city
