/*
 * Tracks the level and stage of one upgrade and feeds its effect into the building. The
 * constructor pairs curves with the parameters they drive; LevelUp and RecoverState then set the
 * level and refresh the price before the stage. UpdateStage applies the rewards of finished
 * stages, while UpdateCache adds the curves' values for the current level.
 */
#include "city/config/BuildingUpgradeRuntimeConfig.h"

#include "base/Checked.h"
#include "city/config/BrokenBalance.h"
#include "city/config/BuildingRuntimeConfig.h"

namespace ember::city {

BuildingUpgradeRuntimeConfig::BuildingUpgradeRuntimeConfig(const BuildingUpgradeConfig& balance,
                                                           BuildingRuntimeConfig& building)
    : Balance(&balance), _building(&building) {
    for (const auto& curve : balance.ParamCurves()) {
        for (const BuildingProcessParamRef& param : curve->ProcessParams())
            Parameters.Add({curve.get(), &building.FindProcessParam(param)});
    }
    for (const auto& entry : balance.Buffs()) {
        const BuildingBuffCurveBase& buff = *entry;
        const auto* moveSpeed = dynamic_cast<const BuildingMoveSpeedCurve*>(&buff);
        if (!moveSpeed)
            throw InvalidDataError("Buff type {} is not supported", DiagnosticName(typeid(buff)));
        // The exchange stores the new curve and hands back the old one, so a second curve finds a
        // non-null value and throws.
        if (std::exchange(MoveSpeedCurve, moveSpeed))
            throw InvalidDataError("Multiple BuildingMoveSpeedCurves are not supported");
    }
    UpdateLevelUpPrice();
    UpdateStage(false);
}

bool BuildingUpgradeRuntimeConfig::CanLevelUp() const {
    return !MaxLevel() && !AllStagesComplete() && _building->Level >= GetCurrentStageReqBuildingLevel();
}

int BuildingUpgradeRuntimeConfig::GetPreviousStageMaxLevel() const {
    return StageIndex < 1 ? 0 : At(Balance->Stages(), StageIndex - 1).MaxUpgradeLevel();
}

const BuildingUpgradeStage& BuildingUpgradeRuntimeConfig::CurrentStage() const {
    return MaxLevel() || AllStagesComplete() ? Balance->Stages().back() : At(Balance->Stages(), StageIndex);
}

void BuildingUpgradeRuntimeConfig::LevelUp() {
    ++Level;
    UpdateLevelUpPrice();
    UpdateStage(false);
}

void BuildingUpgradeRuntimeConfig::RecoverState(int level) {
    // Level 1 is accepted even when the last stage's maximum is 0, because a new upgrade starts at
    // 1.
    if (level < 1 || level > std::max(Balance->Stages().back().MaxUpgradeLevel(), 1))
        throw BrokenBalance(*_building->Balance, "Upgrade {} has no level {}", NameAndGuid(Balance), level);
    Level = level;
    UpdateLevelUpPrice();
    UpdateStage(true);
}

void BuildingUpgradeRuntimeConfig::UpdateCache() {
    // This adds to what is already there, so the additional values and the speed must be reset
    // first, or the share counts twice.
    for (const auto& [curve, param] : Parameters)
        param->AddAdditionalValue(curve->GetValue(param->StartValue(), Level));
    if (MoveSpeedCurve)
        _building->MoveSpeedMultiplier += MoveSpeedCurve->GetValue(Level);
}

void BuildingUpgradeRuntimeConfig::UpdateLevelUpPrice() {
    const CityResourceValueConfig price =
        MaxLevel() ? CityResourceValueConfig() : Balance->GetUpgradeToLevelPrice(Level + 1);
    LevelUpPrice = {price.Type, price.Count};
}

void BuildingUpgradeRuntimeConfig::UpdateStage(bool recover) {
    // One call can finish several stages. With maxima 5 and 10, level 5 and a high enough
    // building, stage 0 is rewarded and the index stops at 1. Nothing here lowers the index, so a
    // finished stage is not rewarded again.
    for (; !AllStagesComplete(); ++StageIndex) {
        const BuildingUpgradeStage& stage = At(Balance->Stages(), StageIndex);
        if (_building->Level < stage.RequiredBuildingLevel() || Level < stage.MaxUpgradeLevel())
            return;
        for (const auto& reward : stage.CompleteRewards()) {
            if (!reward)
                throw OutOfRangeError("Rewards of type null are not supported");
            if (!recover || !dynamic_cast<const INotRecoverableReward*>(reward.get()))
                reward->Apply(*_building);
        }
    }
}

} // namespace ember::city
