#pragma once

#include "city/simulation/CitizenStatus.h"
#include "foundation/BigDouble.h"

namespace ember::city {

class BuildingConfig;
class City;
class CityResourceConfig;

// Figures about a running city that the simulation itself has no use for.
namespace SimulationObserverHelper {

// One who has run away is not.
bool IsCitizenAlive(CitizenStatus status);
// These two count the living.
int GetCitizenCount(const City& city);
int GetBuildingWorkersCount(const City& city, const BuildingConfig* building);

// What the processes that are running now would give, or take, in a stretch of real time. A process counts once,
// however many citizens run it.
BigDouble GetResourceProduction(const City& city, const CityResourceConfig* resource, int64_t milliseconds);
BigDouble GetResourceConsumption(const City& city, const CityResourceConfig* resource, int64_t milliseconds);

} // namespace SimulationObserverHelper
} // namespace ember::city
