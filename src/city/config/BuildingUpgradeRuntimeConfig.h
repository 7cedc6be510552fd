#pragma once

#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/CityProcessRuntimeConfig.h"

namespace ember::city {

// The level and stage of one upgrade of one building. Raise it through `BuildingRuntimeConfig::Upgrade`, which also
// recomputes the parameters.
class BuildingUpgradeRuntimeConfig {
public:
    struct Parameter {
        const BuildingProcessParamCurveBase* Curve;
        ICityProcessParamRuntimeConfig* Param;
    };

    BuildingUpgradeRuntimeConfig(const BuildingUpgradeConfig& balance, BuildingRuntimeConfig& building);

    bool MaxLevel() const { return Level >= Balance->Stages().back().MaxUpgradeLevel(); }
    // Whether the building is high enough. The price is not looked at.
    bool CanLevelUp() const;

    // Once everything is bought, these answer for the last stage.
    int GetCurrentStageMaxLevel() const { return CurrentStage().MaxUpgradeLevel(); }
    int GetCurrentStageReqBuildingLevel() const { return CurrentStage().RequiredBuildingLevel(); }
    // 0 during the first stage.
    int GetPreviousStageMaxLevel() const;

    const BuildingUpgradeConfig* Balance;
    CityList<Parameter> Parameters;
    const BuildingMoveSpeedCurve* MoveSpeedCurve = nullptr;
    // Empty at the last level.
    CityResource LevelUpPrice;
    int Level = 1;
    // Equal to the number of stages when all are complete.
    int StageIndex = 0;

private:
    friend class BuildingRuntimeConfig;

    void LevelUp();
    void RecoverState(int level);
    // Adds this upgrade's share to the building's parameters and speed.
    void UpdateCache();

    bool AllStagesComplete() const { return StageIndex >= std::ssize(Balance->Stages()); }
    const BuildingUpgradeStage& CurrentStage() const;
    void UpdateLevelUpPrice();
    void UpdateStage(bool recover);

    BuildingRuntimeConfig* _building;
};

} // namespace ember::city
