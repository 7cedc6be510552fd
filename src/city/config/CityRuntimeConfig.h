#pragma once

#include "city/config/CityConfig.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/config/CityWeatherConfig.h"
#include "city/config/TrainBuildingRuntimeConfig.h"

namespace ember::adventure {
class AdventureRuntimeConfig;
}

namespace ember::city {

struct CitizenParamsRuntimeConfig {
    explicit CitizenParamsRuntimeConfig(const CitizenParamsConfig& balance);

    // Buffs speed up running only.
    void SetMoveSpeedMultiplier(double multiplier) {
        WalkSpeed = BaseWalkSpeed;
        RunSpeed = BaseRunSpeed * multiplier;
    }

    const CitizenParamsConfig::Stamina& StaminaParams;
    const CitizenParamsConfig::Satiety& SatietyParams;
    const CitizenParamsConfig::Warmness& WarmnessParams;
    double BaseWalkSpeed;
    double BaseRunSpeed;
    bool AllowDisease;
    double WalkSpeed;
    double RunSpeed;
};

struct CityWeatherRuntimeConfig {
    const CityWeatherConfig* Balance;
};

// The levelled, changing form of a city's configuration: one for each simulation, which it must outlive.
// Making it checks that the authored parts fit together, and throws InvalidDataError when they do not.
class CityRuntimeConfig {
public:
    explicit CityRuntimeConfig(const CityConfig& balance);
    ~CityRuntimeConfig();
    CityRuntimeConfig(const CityRuntimeConfig&) = delete;
    CityRuntimeConfig& operator=(const CityRuntimeConfig&) = delete;

    // Null for a process that no building lists.
    CityProcessRuntimeConfig* FindProcessConfig(const BuildingProcessConfig* config) const;
    // Sets the running speed from the buffs of the built buildings.
    void UpdateMoveSpeed();

    const CityConfig* Balance;
    CityList<std::unique_ptr<CityProcessRuntimeConfig>> AllProcesses;
    CityList<std::unique_ptr<BuildingRuntimeConfig>> Buildings;
    // One of the buildings; null in a city without one.
    TrainBuildingRuntimeConfig* Train = nullptr;
    CityList<InteractableObjectRuntimeConfig> OutdoorObjects;
    CityList<CityHeroRuntimeConfig> Heroes;
    CityWeatherRuntimeConfig Weather;
    // The land round the city, made last, over the heroes above. A city without one has the defaults and no heroes.
    std::unique_ptr<adventure::AdventureRuntimeConfig> Adventure;
    CitizenParamsRuntimeConfig CitizenParams;
    // In ticks.
    int64_t NewCitizenSpawnDelay;

private:
    void AddBuilding(const BuildingConfig& config);
    void AddOutdoorObject(const OutdoorInteractableObjectConfig& config);
};

} // namespace ember::city
