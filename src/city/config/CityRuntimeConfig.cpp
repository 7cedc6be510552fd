/*
 * Builds the changing form of a city's configuration from the authored CityConfig, which it points
 * to and does not own. The constructor goes in order of dependence: processes, buildings, the
 * outdoor objects that link to both, heroes, running speed, and the adventure. A link that cannot
 * be resolved, or a second train building, throws BrokenBalance and so ends construction.
 */
#include "city/config/CityRuntimeConfig.h"

#include "adventure/AdventureConfig.h"
#include "base/Numeric.h"
#include "city/config/BrokenBalance.h"
#include "city/simulation/CityTime.h"

namespace ember::city {

// The three parameter groups stay references, so the balance must outlive this object. WalkSpeed
// and RunSpeed can copy the base speeds because those fields are declared, and so initialised,
// earlier.
CitizenParamsRuntimeConfig::CitizenParamsRuntimeConfig(const CitizenParamsConfig& balance)
    : StaminaParams(balance.StaminaParams()),
      SatietyParams(balance.SatietyParams()),
      WarmnessParams(balance.WarmnessParams()),
      BaseWalkSpeed(balance.MovingParams().WalkSpeed()),
      BaseRunSpeed(balance.MovingParams().RunSpeed()),
      AllowDisease(balance.AllowDisease()),
      WalkSpeed(BaseWalkSpeed),
      RunSpeed(BaseRunSpeed) {}

CityRuntimeConfig::CityRuntimeConfig(const CityConfig& balance)
    : Balance(&balance),
      Weather{balance.WeatherConfig()},
      CitizenParams(balance.CitizenParamsConfig()),
      NewCitizenSpawnDelay(
          CityTime::RealTimeToTicks(SaturatingCast<int64_t>(double{balance.NewCitizenSpawnDelay()} * 1000))) {
    // Two buildings may list the same process; looking it up by address first keeps one shared
    // entry for it.
    for (const BuildingConfig* building : balance.Buildings()) {
        for (const BuildingProcessConfig* process : building->Processes()) {
            if (!FindProcessConfig(process))
                AllProcesses.Add(std::make_unique<CityProcessRuntimeConfig>(*process));
        }
    }
    for (const BuildingConfig* building : balance.Buildings())
        AddBuilding(*building);
    // Must follow the buildings, which AddOutdoorObject searches.
    for (const OutdoorInteractableObjectConfig& object : balance.OutdoorObjects())
        AddOutdoorObject(object);
    for (const HeroConfig* hero : balance.HeroCollection()->Heroes())
        Heroes.Add({balance, *hero});
    UpdateMoveSpeed();
    Adventure = balance.AdventureConfig() ? std::make_unique<adventure::AdventureRuntimeConfig>(
                                                *balance.AdventureConfig(), *this, balance.CityAdventureConfig())
                                          : std::make_unique<adventure::AdventureRuntimeConfig>();
}

// Defined here because the header only forward-declares AdventureRuntimeConfig, and unique_ptr
// needs the complete type to delete it.
CityRuntimeConfig::~CityRuntimeConfig() = default;

void CityRuntimeConfig::AddBuilding(const BuildingConfig& config) {
    const auto* trainConfig = dynamic_cast<const TrainBuildingConfig*>(&config);
    if (!trainConfig) {
        Buildings.Add(std::make_unique<BuildingRuntimeConfig>(*this, config));
        return;
    }
    if (Train)
        throw BrokenBalance(*Balance, "Multiple train buildings found!");
    auto train = std::make_unique<TrainBuildingRuntimeConfig>(*this, *trainConfig);
    // Taken before the move empties `train`; the object keeps its address once the list owns it.
    Train = train.get();
    Buildings.Add(std::move(train));
}

void CityRuntimeConfig::AddOutdoorObject(const OutdoorInteractableObjectConfig& config) {
    auto* building = Buildings.Find([&](const auto& each) { return each.Balance == config.BuildingConfig; });
    if (!building)
        throw BrokenBalance(*Balance, "Couldn't find building {}", NameAndGuid(config.BuildingConfig));
    auto* process = building->Processes.Find([&](const auto& each) { return each.Balance == config.LinkedProcess; });
    if (!process) {
        throw BrokenBalance(*Balance, "Couldn't find process {} in building {}", NameAndGuid(config.LinkedProcess),
                            NameAndGuid(config.BuildingConfig));
    }
    OutdoorObjects.Add({config.InteractableObjectId, building, process});
}

CityProcessRuntimeConfig* CityRuntimeConfig::FindProcessConfig(const BuildingProcessConfig* config) const {
    return AllProcesses.Find([&](const auto& each) { return each.Balance == config; });
}

void CityRuntimeConfig::UpdateMoveSpeed() {
    // Starting from 1 keeps repeated calls from compounding. Built buildings with 1.2 and 1.5 give
    // 1.8; one at level 0, or with a multiplier of 1 or less, is passed over.
    double multiplier = 1;
    for (const auto& building : Buildings) {
        if (building->Level > 0 && building->MoveSpeedMultiplier > 1)
            multiplier *= building->MoveSpeedMultiplier;
    }
    CitizenParams.SetMoveSpeedMultiplier(multiplier);
}

} // namespace ember::city
