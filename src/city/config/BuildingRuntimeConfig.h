#pragma once

#include "city/config/BuildingConfig.h"
#include "city/config/BuildingHeroBonusesRuntimeConfig.h"
#include "city/config/BuildingProductionInfoRuntimeConfig.h"
#include "city/config/BuildingUpgradeRuntimeConfig.h"

namespace ember::city {

// Whether a thing in a building is there yet. The simulation switches on the initial ones, stage rewards the rest.
struct PropsObjectRuntimeConfig {
    const PropsObjectId* Balance = nullptr;
    bool Active = false;
};

struct InteractableObjectRuntimeConfig {
    const InteractableObjectId* Balance = nullptr;
    BuildingRuntimeConfig* Building = nullptr;
    CityProcessRuntimeConfig* Process = nullptr;
    bool Active = false;
};

// The levelled form of one building, owned by the city's runtime configuration. It is made at level 1 and then given
// either its initial or its saved state, once: stage rewards add up, so there is no going back.
// Its lists of objects, props and upgrades are filled once, so pointers into them stay good.
class BuildingRuntimeConfig {
public:
    // An upgrade's guid and its level.
    using SavedUpgrades = std::vector<std::pair<std::string, int>>;

    struct UpgradeRequirement {
        const BuildingUpgradeRuntimeConfig* Upgrade = nullptr;
        int StageCount = 0;
    };

    BuildingRuntimeConfig(CityRuntimeConfig& cityRuntimeConfig, const BuildingConfig& config);
    BuildingRuntimeConfig(const BuildingRuntimeConfig&) = delete;
    BuildingRuntimeConfig& operator=(const BuildingRuntimeConfig&) = delete;
    virtual ~BuildingRuntimeConfig() = default;

    void SetInitialState();
    // Throws InvalidDataError when the save does not fit the configuration.
    void RecoverState(int level, const SavedUpgrades& upgrades);

    // These throw InvalidDataError when the building has no such thing.
    CityProcessRuntimeConfig& FindProcess(const BuildingProcessConfig* processConfig) const;
    ICityProcessParamRuntimeConfig& FindProcessParam(const BuildingProcessParamRef& param) const;

    bool MaxLevel() const { return Level >= std::ssize(Balance->Levels()); }
    // In ticks; 0 at the last level.
    int64_t GetLevelUpDuration() const;
    bool IsLevelUpRequirementsOfUpgradesSatisfied() const;
    bool IsLevelUpGlobalRequirementsSatisfied() const;
    // Null at the last level.
    const session::Requirements* GetGlobalRequirements() const;
    // What leaving that level waits for; nothing for level 0 and for the last.
    UpgradeRequirement GetUpgradeRequirementsForLevel(int level) const;
    UpgradeRequirement UpgradeStageToLevelUpOfCurrentLevel() const { return GetUpgradeRequirementsForLevel(Level - 1); }
    UpgradeRequirement UpgradeStageToLevelUpOfNextLevel() const { return GetUpgradeRequirementsForLevel(Level); }
    // How far the required upgrade has come since the previous level-up, for display. Not clamped.
    float GetProgressToNextLevelUp() const;
    // Checks and takes nothing.
    void LevelUp();

    // Null for an upgrade of another building.
    const BuildingUpgradeRuntimeConfig* GetUpgrade(const BuildingUpgradeConfig* config) const;
    BuildingUpgradeRuntimeConfig* GetUpgrade(const BuildingUpgradeConfig* config);
    // The caller has taken the price.
    void Upgrade(BuildingUpgradeRuntimeConfig& upgrade);

    // Ignored while another hero is assigned, and by a building without bonuses.
    void AssignHero(const CityHeroRuntimeConfig& assignedHero);
    void ResetHeroBonuses();
    // After the assigned hero's level changed.
    void UpdateHeroBonuses() { ApplyUpgrades(); }

    const BuildingConfig* Balance;
    const BuildingStructureBase* Structure;
    // 0 is not built.
    int Level = 1;
    double StaminaDecreaseCoefficient = 1;
    double MoveSpeedMultiplier = 1;
    // Empty at the last level.
    CityList<CityResource> LevelUpPrice;
    CityList<CityProcessRuntimeConfig*> Processes;
    // Null for a building without processes.
    CityProcessRuntimeConfig* MainProcess = nullptr;
    CityList<BuildingUpgradeRuntimeConfig> Upgrades;
    CityList<InteractableObjectRuntimeConfig> Objects;
    CityList<PropsObjectRuntimeConfig> Props;
    BuildingProductionInfoRuntimeConfig ProductionInfo;
    BuildingHeroBonusesRuntimeConfig HeroBonuses;

protected:
    // Recomputes every parameter from its start value, the upgrades, the stage rewards and the hero.
    void ApplyUpgrades();

    // The last chance to modify parameters within `ApplyUpgrades`.
    virtual void BeforeApplyProcessParamsChanges() {}
    virtual void OnLevelChanged() {}

private:
    void SetLevel(int level);
    // The entry that leads from the present level to the next.
    const BuildingLevelConfig& NextLevel() const;

    CityRuntimeConfig* _cityRuntimeConfig;
};

} // namespace ember::city
