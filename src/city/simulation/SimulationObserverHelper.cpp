/*
 * Works out citizen counts and resource flows by walking the city's citizens and buildings afresh
 * on each call, storing nothing. Production and consumption share one summation, GetResourceDelta,
 * and differ only in the list of amounts they point it at.
 */
#include "city/simulation/SimulationObserverHelper.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/simulation/City.h"
#include "foundation/EnumUtils.h"

namespace ember::city::SimulationObserverHelper {
namespace {

// The first object with the process speaks for all of them. A process that no object has needs nobody.
bool IsRunning(const Building& building, const CityProcessRuntimeConfig* process) {
    // In a train building only the main process can count as running, whatever else its
    // configuration lists.
    if (building.Type() == BuildingType::Train && process != building.Config().MainProcess)
        return false;
    const auto* object = building.Objects().Find([&](const auto& each) { return each.Config().Process == process; });
    return !object || !object->IsFree();
}

BigDouble GetResourceDelta(const City& city, const CityResourceConfig* resource, int64_t milliseconds,
                           CityList<CityResource> CityProcessRuntimeConfig::* amounts) {
    const BigDouble ticks = static_cast<double>(CityTime::RealTimeToTicks(milliseconds));
    BigDouble sum;
    for (const auto& building : city.Buildings()) {
        if (!building->IsBuilt())
            continue;
        for (const CityProcessRuntimeConfig* process : building->Config().Processes) {
            for (const CityResource& amount : process->*amounts) {
                // Adds the share of a run that fits the stretch, without rounding to whole runs: 6
                // units per run of 300 ticks give 2 over 100 ticks.
                if (amount.Config == resource && IsRunning(*building, process))
                    sum += amount.Count * ticks / static_cast<double>(process->DurationTicks);
            }
        }
    }
    return sum;
}

} // namespace

bool IsCitizenAlive(CitizenStatus status) {
    // The two flags are tested apart because a status can carry both, and a runaway must not count
    // even with Alive set.
    return FlagsUtils::IsFlagSet(status, CitizenStatus::Alive) &&
           !FlagsUtils::IsFlagSet(status, CitizenStatus::Runaway);
}

int GetCitizenCount(const City& city) {
    return static_cast<int>(
        std::ranges::count_if(city.Citizens(), [](const auto& citizen) { return IsCitizenAlive(citizen->Status()); }));
}

int GetBuildingWorkersCount(const City& city, const BuildingConfig* building) {
    return static_cast<int>(std::ranges::count_if(city.Citizens(), [building](const auto& citizen) {
        const Building* employer = citizen->Work() ? citizen->Work()->GetBuilding() : nullptr;
        // Matches on the shared balance configuration, so workers of several buildings with the
        // same one are counted together. A citizen without work, or whose work has no building, is
        // passed over.
        return employer && employer->Config().Balance == building && IsCitizenAlive(citizen->Status());
    }));
}

BigDouble GetResourceProduction(const City& city, const CityResourceConfig* resource, int64_t milliseconds) {
    return GetResourceDelta(city, resource, milliseconds, &CityProcessRuntimeConfig::ResultResources);
}

BigDouble GetResourceConsumption(const City& city, const CityResourceConfig* resource, int64_t milliseconds) {
    return GetResourceDelta(city, resource, milliseconds, &CityProcessRuntimeConfig::RequiredResources);
}

} // namespace ember::city::SimulationObserverHelper
