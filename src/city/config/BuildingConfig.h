#pragma once

#include "city/config/BuildingStructure.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "session/requirements/IRequirement.h"

namespace ember::city {

class BuildingConfig;

// How many stages of an upgrade a level-up waits for. Content writes `false` for a level-up that waits for none.
class BuildingUpgradeStageRequirement {
public:
    bool IsUpgradeRequired() const { return _isUpgradeRequired; }
    const BuildingUpgradeConfig* Upgrade() const { return _upgrade; }
    int RequiredCompleteStagesCount() const { return _requiredCompleteStagesCount; }

    bool ReadContent(const JsonValue& json);

private:
    bool _isUpgradeRequired = true;
    const BuildingUpgradeConfig* _upgrade = nullptr;
    int _requiredCompleteStagesCount = 0;
    DESCRIBE(BuildingUpgradeStageRequirement, void, _isUpgradeRequired, _upgrade, _requiredCompleteStagesCount);
};

// Entry i of a building's levels: what reaching level i + 1 takes, and how tiring work is at that level.
class BuildingLevelConfig {
public:
    virtual ~BuildingLevelConfig() = default;

    double StaminaDecreaseMultiplier() const { return _staminaDecreaseMultiplier; }
    // In real seconds.
    double LevelUpDuration() const { return _levelUpDuration; }
    const BuildingUpgradeStageRequirement& UpgradeStageRequirement() const { return _upgradeStageRequirement; }
    const session::Requirements& Requirements() const { return _requirements; }
    const std::vector<CityResourceValueConfig>& LevelUpPrice() const { return _levelUpPrice; }

    void OnAfterLoad();

private:
    std::vector<CityResourceValueConfig> _legacyLevelUpPrice; // the older name of `_levelUpPrice`
    double _staminaDecreaseMultiplier = 1;
    double _levelUpDuration = 0;
    BuildingUpgradeStageRequirement _upgradeStageRequirement;
    session::Requirements _requirements;
    std::vector<CityResourceValueConfig> _levelUpPrice;
    DESCRIBE(BuildingLevelConfig, void, _legacyLevelUpPrice, _staminaDecreaseMultiplier, _levelUpDuration,
             _upgradeStageRequirement, _requirements, _levelUpPrice);
};

class TrainLevelConfig final : public BuildingLevelConfig {
public:
    // What the furnace runs at this level.
    const BuildingProcessConfig* WarmProcess() const { return _warmProcess; }

private:
    const BuildingProcessConfig* _warmProcess = nullptr;
    DESCRIBE(TrainLevelConfig, BuildingLevelConfig, _warmProcess);
};

// One object of a building, and the process that using it runs.
struct InteractableObjectConfig {
    const city::InteractableObjectId* InteractableObjectId = nullptr;
    const BuildingProcessConfig* LinkedProcess = nullptr;
    DESCRIBE(InteractableObjectConfig, void, InteractableObjectId, LinkedProcess);

    void OnAfterLoad();
};

// An object that stands outside, but runs a process of a building.
struct OutdoorInteractableObjectConfig {
    const city::InteractableObjectId* InteractableObjectId = nullptr;
    const city::BuildingConfig* BuildingConfig = nullptr;
    const BuildingProcessConfig* LinkedProcess = nullptr;
    DESCRIBE(OutdoorInteractableObjectConfig, void, InteractableObjectId, BuildingConfig, LinkedProcess);

    void OnAfterLoad();
};

// What an assigned hero does to the parameters that the curve names.
class BuildingHeroBonusConfig {
public:
    const BuildingProcessParamCurveBase& Curve() const { return *_curve; }
    BigDouble BaseValue() const { return _baseValue; }
    bool HasMaxValue() const { return _hasMaxValue; }
    BigDouble MaxValue() const { return _maxValue; }

    void OnAfterLoad() { session::RequireField(_curve != nullptr, "curve"); }

private:
    std::unique_ptr<BuildingProcessParamCurveBase> _curve;
    BigDouble _baseValue;
    bool _hasMaxValue = false;
    BigDouble _maxValue;
    DESCRIBE(BuildingHeroBonusConfig, void, _curve, _baseValue, _hasMaxValue, _maxValue);
};

// The parameters that the production panel shows. Despite its name, `StartLevel` is the last level that it covers.
class BuildingProductionInfoConfig {
public:
    int StartLevel() const { return _startLevel; }
    const std::vector<BuildingProcessParamRef>& VisibleParams() const { return _visibleParams; }

private:
    int _startLevel = 1;
    std::vector<BuildingProcessParamRef> _visibleParams;
    DESCRIBE(BuildingProductionInfoConfig, void, _startLevel, _visibleParams);
};

// One building of one city, as authored. `BuildingRuntimeConfig` is its levelled form.
class BuildingConfig : public session::ConfigBase {
public:
    using LevelList = std::vector<std::unique_ptr<BuildingLevelConfig>>;

    const BuildingStructureBase* Structure() const { return _structure; }
    const std::vector<BuildingProductionInfoConfig>& ProductionInfo() const { return _productionInfo; }
    // The first is the main one.
    const std::vector<const BuildingProcessConfig*>& Processes() const { return _processes; }
    const std::vector<InteractableObjectConfig>& ObjectToProcessMappings() const { return _objectToProcessMappings; }
    // Never empty.
    const LevelList& Levels() const { return _levels; }
    const std::vector<const BuildingUpgradeConfig*>& Upgrades() const { return _upgrades; }
    // Its level in a new city; 0 is not built.
    int StartLevel() const { return _startLevel; }
    // What is switched on as soon as it is built.
    const std::vector<const InteractableObjectId*>& InitialObjects() const { return _initialObjects; }
    const std::vector<const PropsObjectId*>& InitialProps() const { return _initialProps; }
    // A building with none takes no hero.
    const std::vector<BuildingHeroBonusConfig>& HeroBonuses() const { return _heroBonuses; }

    // When the parts of its screen are shown.
    const session::Requirements& UiShowLevelRequirements() const { return _uiShowLevelRequirements; }
    const session::Requirements& UiShowUpgradesRequirements() const { return _uiShowUpgradesRequirements; }
    const session::Requirements& UiShowOvertimeRequirements() const { return _uiShowOvertimeRequirements; }

    void OnAfterLoad();

private:
    LevelList _levelsLegacy; // the older name of `_levels`
    const BuildingStructureBase* _structure = nullptr;
    std::vector<BuildingProductionInfoConfig> _productionInfo;
    std::vector<const BuildingProcessConfig*> _processes;
    std::vector<InteractableObjectConfig> _objectToProcessMappings;
    LevelList _levels;
    std::vector<const BuildingUpgradeConfig*> _upgrades;
    int _startLevel = 0;
    std::vector<const InteractableObjectId*> _initialObjects;
    std::vector<const PropsObjectId*> _initialProps;
    std::vector<BuildingHeroBonusConfig> _heroBonuses;
    session::Requirements _uiShowLevelRequirements;
    session::Requirements _uiShowUpgradesRequirements;
    session::Requirements _uiShowOvertimeRequirements;
    DESCRIBE(BuildingConfig, ConfigBase, _levelsLegacy, _structure, _productionInfo, _processes,
             _objectToProcessMappings, _levels, _upgrades, _startLevel, _initialObjects, _initialProps, _heroBonuses,
             _uiShowLevelRequirements, _uiShowUpgradesRequirements, _uiShowOvertimeRequirements);
};

// The city's heat source. Every one of its levels is a `TrainLevelConfig`.
class TrainBuildingConfig final : public BuildingConfig {
public:
    class WarmParamsConfig {
    public:
        double TurboAdditionalWarm() const { return _turboAdditionalWarm; }
        double TurboProductionMult() const { return _turboProductionMult; }
        // Simulated minutes of burning that the stock must cover before a cold furnace is lit again.
        int64_t ThresholdProductionTime() const { return _thresholdProductionTime; }
        // Degrees for each living citizen, and for each building level.
        double PeopleCost() const { return _peopleCost; }
        double BuildingCost() const { return _buildingCost; }

    private:
        double _turboAdditionalWarm = 0;
        double _turboProductionMult = 0;
        int64_t _thresholdProductionTime = 0;
        double _peopleCost = 0;
        double _buildingCost = 0;
        DESCRIBE(WarmParamsConfig, void, _turboAdditionalWarm, _turboProductionMult, _thresholdProductionTime,
                 _peopleCost, _buildingCost);
    };

    const WarmParamsConfig& WarmParams() const { return _warmParams; }
    // Null when the structure is a plain one.
    const BuildingStructureTrain* StructureTrain() const {
        return dynamic_cast<const BuildingStructureTrain*>(Structure());
    }

private:
    WarmParamsConfig _warmParams;
    DESCRIBE(TrainBuildingConfig, BuildingConfig, _warmParams);
};

} // namespace ember::city
