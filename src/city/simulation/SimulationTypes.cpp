/*
 * Hands the concrete layout, requirement, weather and behaviour node states to the type registry
 * from a single function.
 */
#include "city/CityTypes.h"

#include "base/TypeOf.h"
#include "city/config/BuildingConfig.h"
#include "city/config/HeroConfig.h"
#include "city/simulation/CityLayout.h"
#include "city/simulation/SimulationRequirements.h"
#include "city/simulation/WeatherDisasters.h"
#include "city/simulation/behaviour/ControlNodes.h"
#include "city/simulation/behaviour/InteractionNodes.h"
#include "city/simulation/behaviour/MovementNodes.h"

namespace ember::city {

void RegisterSimulationTypes() {
    RegisterTypes<CityLayout, BuildingLayout>();
    RegisterTypes<RequirementHasBuildingWithLevel, RequirementHasHeroWithLevel, RequirementCurrentCityRoutine>();
    // The disasters hand out their records as pointers to a common base, so the concrete types
    // behind it are registered here. A new kind of record belongs in this list too.
    RegisterTypes<WeatherStormState, WeatherIceStormState, WeatherTriggerIceStormState>();
    RegisterTypes<RepeatNodeState, LockTargetNodeState, DelayNodeState, MoveNodeState, GetOutOfBuildingNodeState,
                  WanderNodeState, InteractionNodeState, SleepNodeState>();
}

} // namespace ember::city
