#pragma once

#include "city/simulation/City.h"
#include "city/simulation/CityProcessor.h"

namespace ember::city {

class CityConfig;

// One running city with the processor that steps it. Owned by the city's root.
class CitySimulation {
public:
    // A new city.
    explicit CitySimulation(const CityConfig& config, const PreviousCitySimulationState& previousCityState = {});
    // A saved one. Throws the invalid-data error when the snapshot does not fit the configuration.
    CitySimulation(const CityConfig& config, const City::State& cityState);

    City& GetCity() const { return *_city; }
    const CityTime& Time() const { return _city->Time(); }
    CityProcessor& Processor() { return _processor; }

    void Dispose();

private:
    std::unique_ptr<City> _city;
    CityProcessor _processor;
};

} // namespace ember::city
