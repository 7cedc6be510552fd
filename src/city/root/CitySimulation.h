#pragma once

#include "city/simulation/City.h"
#include "city/simulation/CityProcessor.h"

namespace ember::city {

class CityConfig;
class CityViewModel;

// One running city with the processor that steps it. Owned by the city's root. A view model needs a game session;
// the city alone does not.
class CitySimulation {
public:
    // A new city.
    explicit CitySimulation(const CityConfig& config, const PreviousCitySimulationState& previousCityState = {},
                            bool createViewModel = false);
    // A saved one. Throws the invalid-data error when the snapshot does not fit the configuration.
    CitySimulation(const CityConfig& config, const City::State& cityState, bool createViewModel = false);

    City& GetCity() const { return *_city; }
    const CityTime& Time() const { return _city->Time(); }
    CityProcessor& Processor() { return _processor; }
    // Null unless it was asked for.
    const std::shared_ptr<CityViewModel>& ViewModel() const { return _viewModel; }

    void Dispose();

private:
    void InitializeViewModel();

    // Shared with the view models, which views may hold for longer.
    std::shared_ptr<City> _city;
    CityProcessor _processor;
    std::shared_ptr<CityViewModel> _viewModel;
};

} // namespace ember::city
