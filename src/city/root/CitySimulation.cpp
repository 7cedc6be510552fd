/*
 * Builds a city from an initial or a saved state, puts a processor on it and, if asked, ties a
 * view model to the processor's events, through which the ticks then reach it.
 */
#include "city/root/CitySimulation.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/viewmodels/CityViewModel.h"

namespace ember::city {
namespace {

// The processor starts from the city's clock, so the city has its state before the processor is made.
template <class State>
std::unique_ptr<City> CreateCity(const CityConfig& config, void (City::*setState)(const State&), const State& state) {
    // Both constructors share this order and differ only in the setter they pass. If the setter
    // throws, the city is freed and no simulation comes into being.
    auto city = std::make_unique<City>(std::make_unique<CityRuntimeConfig>(config));
    (*city.*setState)(state);
    return city;
}

} // namespace

CitySimulation::CitySimulation(const CityConfig& config, const PreviousCitySimulationState& previousCityState,
                               bool createViewModel)
    : _city(CreateCity(config, &City::SetInitialState, previousCityState)), _processor(*_city) {
    if (createViewModel)
        InitializeViewModel();
}

CitySimulation::CitySimulation(const CityConfig& config, const City::State& cityState, bool createViewModel)
    : _city(CreateCity(config, &City::SetState, cityState)), _processor(*_city) {
    if (createViewModel)
        InitializeViewModel();
}

void CitySimulation::InitializeViewModel() {
    _viewModel = std::make_shared<CityViewModel>(_city);
    _processor.BeforeLastSimulationTick += Bind<&CityViewModel::BeforeSimulationTick>(_viewModel.get());
    _processor.AfterLastSimulationTick += Bind<&CityViewModel::AfterSimulationTick>(_viewModel.get());
    _processor.Interpolate += Bind<&CityViewModel::Interpolate>(_viewModel.get());
}

void CitySimulation::Dispose() {
    // The processor goes first because its events hold a raw pointer to the view model, and the
    // city last because the other two were built on it.
    _processor.Dispose();
    if (_viewModel)
        _viewModel->Dispose();
    _city->Dispose();
}

} // namespace ember::city
