#pragma once

#include "foundation/BigDouble.h"

namespace ember::city {

class City;
class CityResourceConfig;

// Figures about a running city that the simulation itself has no use for.
namespace SimulationObserverHelper {

// What the processes that are running now would give, or take, in a stretch of real time. A process counts once,
// however many citizens run it.
BigDouble GetResourceProduction(const City& city, const CityResourceConfig* resource, int64_t milliseconds);
BigDouble GetResourceConsumption(const City& city, const CityResourceConfig* resource, int64_t milliseconds);

} // namespace SimulationObserverHelper
} // namespace ember::city
