#include "city/simulation/SimulationObserverHelper.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city::SimulationObserverHelper {
namespace {

// The first object with the process speaks for all of them. A process that no object has needs nobody.
bool IsRunning(const Building& building, const CityProcessRuntimeConfig* process) {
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
                if (amount.Config == resource && IsRunning(*building, process))
                    sum += amount.Count * ticks / static_cast<double>(process->DurationTicks);
            }
        }
    }
    return sum;
}

} // namespace

BigDouble GetResourceProduction(const City& city, const CityResourceConfig* resource, int64_t milliseconds) {
    return GetResourceDelta(city, resource, milliseconds, &CityProcessRuntimeConfig::ResultResources);
}

BigDouble GetResourceConsumption(const City& city, const CityResourceConfig* resource, int64_t milliseconds) {
    return GetResourceDelta(city, resource, milliseconds, &CityProcessRuntimeConfig::RequiredResources);
}

} // namespace ember::city::SimulationObserverHelper
