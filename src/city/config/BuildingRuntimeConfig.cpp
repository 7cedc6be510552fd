/*
 * Keeps a building's level, upgrades and hero bonuses in step with the parameters of its
 * processes. After construction, a change of level goes through `SetLevel`, then rebuilds the
 * production panel and ends with the `OnLevelChanged` hook. A change of upgrade or hero goes
 * through `ApplyUpgrades`, which recomputes the parameters. Setting the initial or saved state
 * does both. Processes and upgrades are found by the address of their configuration, whereas saves
 * name upgrades by guid.
 */
#include "city/config/BuildingRuntimeConfig.h"

#include "base/Checked.h"
#include "base/Log.h"
#include "base/Numeric.h"
#include "city/config/BrokenBalance.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/CityTime.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::city {
namespace {

// Keeps the order of the balance, so the process listed first becomes `MainProcess`.
CityList<CityProcessRuntimeConfig*> ProcessesOf(const BuildingConfig& building, const CityRuntimeConfig& city) {
    CityList<CityProcessRuntimeConfig*> processes;
    for (const BuildingProcessConfig* config : building.Processes()) {
        if (!processes.Add(city.FindProcessConfig(config)))
            throw BrokenBalance(building, "Couldn't find process {}", NameAndGuid(config));
    }
    return processes;
}

// How many stages of the upgrade the nearest lower level-up that needs it waited for.
int StagesRequiredBelow(const BuildingConfig& building, int level, const BuildingUpgradeConfig* upgrade) {
    // Entry n holds what the step from level n to n + 1 waits for. From level 4 the loop tries
    // entries 3, 2, 1 and 0, and leaves out entry 4, the step still ahead.
    while (--level >= 0) {
        const BuildingUpgradeStageRequirement& requirement = At(building.Levels(), level)->UpgradeStageRequirement();
        if (requirement.IsUpgradeRequired() && requirement.Upgrade() == upgrade)
            return requirement.RequiredCompleteStagesCount();
    }
    return 0;
}

} // namespace

// Members are initialized in the order in which the class declares them, and `MainProcess` reads
// `Processes`, so the declarations must keep that order.
BuildingRuntimeConfig::BuildingRuntimeConfig(CityRuntimeConfig& cityRuntimeConfig, const BuildingConfig& config)
    : Balance(&config),
      Structure(config.Structure()),
      Processes(ProcessesOf(config, cityRuntimeConfig)),
      MainProcess(Processes.IsEmpty() ? nullptr : Processes[0]),
      ProductionInfo(*this),
      HeroBonuses(*this, cityRuntimeConfig),
      _cityRuntimeConfig(&cityRuntimeConfig) {
    for (const BuildingUpgradeConfig* upgrade : config.Upgrades())
        Upgrades.Add({*upgrade, *this});
    // Needs `Processes` filled, and throws for a mapping to a process that the building does not
    // have.
    for (const InteractableObjectConfig& mapping : config.ObjectToProcessMappings())
        Objects.Add({mapping.InteractableObjectId, this, &FindProcess(mapping.LinkedProcess)});
    for (const PropsObjectId* props : Structure->Props())
        Props.Add({props});
    SetLevel(1);
    // Virtual calls made from a constructor stay in this class, so an override of
    // `BeforeApplyProcessParamsChanges` first runs when the initial or saved state is set.
    ApplyUpgrades();
}

void BuildingRuntimeConfig::SetInitialState() {
    SetLevel(Balance->StartLevel());
    ApplyUpgrades();
    ProductionInfo.UpdateCache();
    // The hook comes last, so an override sees the new level, parameters and panel together.
    OnLevelChanged();
}

void BuildingRuntimeConfig::RecoverState(int level, const SavedUpgrades& upgrades) {
    // The number of levels is itself a valid level, the last: with 10 entries, 0 to 10 are
    // accepted.
    if (level < 0 || level > std::ssize(Balance->Levels()))
        throw BrokenBalance(*Balance, "Couldn't find level {}", level);
    SetLevel(level);

    for (const auto& [guid, upgradeLevel] : upgrades) {
        auto* upgrade = Upgrades.Find([&](const auto& each) { return each.Balance->Guid() == guid; });
        if (!upgrade)
            throw BrokenBalance(*Balance, "Couldn't find upgrade {}", guid);
        upgrade->RecoverState(upgradeLevel);
    }
    // The loop above rejects saved upgrades that the building lacks, this one rejects a save that
    // leaves out an upgrade of the building. A new upgrade in the balance therefore makes older
    // saves fail here unless they are given an entry for it.
    for (const BuildingUpgradeRuntimeConfig& upgrade : Upgrades) {
        if (std::ranges::none_of(upgrades, [&](const auto& saved) { return saved.first == upgrade.Balance->Guid(); }))
            throw BrokenBalance(*Balance, "Upgrade {} are not set!", NameAndGuid(upgrade.Balance));
    }

    ApplyUpgrades();
    ProductionInfo.UpdateCache();
    OnLevelChanged();
}

CityProcessRuntimeConfig& BuildingRuntimeConfig::FindProcess(const BuildingProcessConfig* processConfig) const {
    if (auto* process = Processes.Find([&](const auto& each) { return each.Balance == processConfig; }))
        return *process;
    throw BrokenBalance(*Balance, "Couldn't find process {}", NameAndGuid(processConfig));
}

ICityProcessParamRuntimeConfig& BuildingRuntimeConfig::FindProcessParam(const BuildingProcessParamRef& param) const {
    const auto isIt = [&](const auto& each) { return each.ParamId() == param.ParamId(); };
    if (auto* found = FindProcess(param.Process()).AllParams.Find(isIt))
        return *found;
    throw BrokenBalance(*Balance, "Couldn't find parameter {} in process {}", param.ParamId(),
                        NameAndGuid(param.Process()));
}

const BuildingLevelConfig& BuildingRuntimeConfig::NextLevel() const {
    // Level n has its own data in entry n - 1, so entry `Level` belongs to the next one: at level
    // 3 it is the fourth. Callers must rule out the last level first.
    return *At(Balance->Levels(), Level);
}

int64_t BuildingRuntimeConfig::GetLevelUpDuration() const {
    // Multiplying before the cast keeps three decimals: 1.5 becomes 1500, not 1000. A product too
    // large for the integer is capped instead of overflowing.
    return MaxLevel() ? 0 : CityTime::RealTimeToTicks(SaturatingCast<int64_t>(NextLevel().LevelUpDuration() * 1000));
}

bool BuildingRuntimeConfig::IsLevelUpRequirementsOfUpgradesSatisfied() const {
    if (MaxLevel())
        return false;
    const BuildingUpgradeStageRequirement& requirement = NextLevel().UpgradeStageRequirement();
    if (!requirement.IsUpgradeRequired())
        return true;
    if (const auto* upgrade = GetUpgrade(requirement.Upgrade()))
        return upgrade->StageIndex >= requirement.RequiredCompleteStagesCount();
    // Logged and not thrown, so the caller carries on and this level-up stays blocked.
    Log::Error(
        "Invalid situation: building requires upgrade for level up, but upgrade doesn't exist. Building Name: {}",
        Structure->Name());
    return false;
}

bool BuildingRuntimeConfig::IsLevelUpGlobalRequirementsSatisfied() const {
    // Null, at the last level, makes the answer false, whereas an empty list makes it true.
    const session::Requirements* requirements = GetGlobalRequirements();
    // Most levels have none, and then a city needs no session.
    return requirements &&
           (requirements->empty() ||
            session::GameSession::GetManager<session::RequirementCheckerManager>().Check(*requirements));
}

const session::Requirements* BuildingRuntimeConfig::GetGlobalRequirements() const {
    return MaxLevel() ? nullptr : &NextLevel().Requirements();
}

BuildingRuntimeConfig::UpgradeRequirement BuildingRuntimeConfig::GetUpgradeRequirementsForLevel(int level) const {
    if (level < 1 || level >= std::ssize(Balance->Levels()))
        return {};
    const BuildingUpgradeStageRequirement& requirement = At(Balance->Levels(), level)->UpgradeStageRequirement();
    return {GetUpgrade(requirement.Upgrade()), requirement.RequiredCompleteStagesCount()};
}

// Measures the upgrade levels between the stage that an earlier level-up needed and the one that
// the next needs. Say stages end at 10, 25 and 50, one was needed before and two are needed now:
// start is 11, target is 25, and an upgrade at 18 gives 7 / 14 = 0.5. At 9 the result is negative.
float BuildingRuntimeConfig::GetProgressToNextLevelUp() const {
    if (MaxLevel())
        return 1;
    const BuildingUpgradeStageRequirement& requirement = NextLevel().UpgradeStageRequirement();
    const int stagesNeeded = requirement.RequiredCompleteStagesCount();
    // Nothing to wait for counts as full progress. This also keeps the index `stagesNeeded - 1`
    // below from going negative.
    if (!requirement.IsUpgradeRequired() || stagesNeeded < 1)
        return 1;

    const std::vector<BuildingUpgradeStage>& stages = Required(requirement.Upgrade()).Stages();
    const int stagesBefore = StagesRequiredBelow(*Balance, Level, requirement.Upgrade());
    if (stagesNeeded > std::ssize(stages)) {
        Log::Error("maxStage >= nextUpgradeReq.Upgrade.Stages.Count ");
        return 0;
    }
    if (stagesBefore > std::ssize(stages)) {
        Log::Error("minStage >= nextUpgradeReq.Upgrade.Stages.Count ");
        return 0;
    }

    const int target = At(stages, stagesNeeded - 1).MaxUpgradeLevel();
    const int start = stagesBefore < 1 ? 1 : At(stages, stagesBefore - 1).MaxUpgradeLevel() + 1;
    const auto* upgrade = GetUpgrade(requirement.Upgrade());
    const int current = upgrade ? upgrade->Level : start;
    // A span of a single level would divide by zero. With stages ending at 10 and 11, both start
    // and target are 11, so progress jumps from 0 to 1.
    if (target == start)
        return current >= target ? 1 : 0;
    return static_cast<float>(current - start) / static_cast<float>(target - start);
}

// Does not run `ApplyUpgrades`. An override that makes parameters depend on the level has to call
// it from `OnLevelChanged`, or they keep their values until the next upgrade or hero change.
void BuildingRuntimeConfig::LevelUp() {
    if (MaxLevel())
        return;
    SetLevel(Level + 1);
    ProductionInfo.UpdateCache();
    OnLevelChanged();
}

// Expects a level from 0 to the number of entries, which the callers see to. It refreshes neither
// the panel nor derived classes; that is also left to the callers.
void BuildingRuntimeConfig::SetLevel(int level) {
    Level = level;
    // Level 0 has no entry of its own, so it takes the neutral factor 1.
    StaminaDecreaseCoefficient = level == 0 ? 1 : At(Balance->Levels(), level - 1)->StaminaDecreaseMultiplier();

    // Cleared before the return, or the last level would keep the price of the step just made.
    LevelUpPrice.Clear();
    if (MaxLevel())
        return;
    for (const CityResourceValueConfig& price : NextLevel().LevelUpPrice()) {
        if (!price.Type)
            throw BrokenBalance(*Balance, "Price for level {} are not set!", Level);
        LevelUpPrice.Add({price.Type, price.Count});
    }
}

const BuildingUpgradeRuntimeConfig* BuildingRuntimeConfig::GetUpgrade(const BuildingUpgradeConfig* config) const {
    return Upgrades.Find([&](const auto& each) { return each.Balance == config; });
}

BuildingUpgradeRuntimeConfig* BuildingRuntimeConfig::GetUpgrade(const BuildingUpgradeConfig* config) {
    return Upgrades.Find([&](const auto& each) { return each.Balance == config; });
}

void BuildingRuntimeConfig::Upgrade(BuildingUpgradeRuntimeConfig& upgrade) {
    // A level beyond the last would be saved, and then refused by `RecoverState`.
    if (upgrade.MaxLevel())
        return;
    upgrade.LevelUp();
    ApplyUpgrades();
    // `ApplyUpgrades` starts the multiplier from 1 again, so this check must follow it. Buildings
    // that leave it at 1 spare the city the update.
    if (MoveSpeedMultiplier > 1)
        _cityRuntimeConfig->UpdateMoveSpeed();
}

void BuildingRuntimeConfig::AssignHero(const CityHeroRuntimeConfig& assignedHero) {
    // A second hero does not replace the first; the bonuses have to be reset before another can be
    // assigned.
    if (!HeroBonuses.CanAssignHero || HeroBonuses.AssignedHero)
        return;
    HeroBonuses.Activate(assignedHero);
    ApplyUpgrades();
}

void BuildingRuntimeConfig::ResetHeroBonuses() {
    if (!HeroBonuses.AssignedHero)
        return;
    HeroBonuses.Reset();
    ApplyUpgrades();
}

// Works in phases over the whole building: first all parameters drop their additional values, then
// upgrades, hero and the hook contribute, and then the caches are rebuilt. Resetting later would
// wipe out contributions already made.
void BuildingRuntimeConfig::ApplyUpgrades() {
    for (CityProcessRuntimeConfig* process : Processes) {
        for (ICityProcessParamRuntimeConfig* param : process->AllParams)
            param->ResetAdditionalValue();
    }
    MoveSpeedMultiplier = 1;

    for (BuildingUpgradeRuntimeConfig& upgrade : Upgrades)
        upgrade.UpdateCache();
    HeroBonuses.UpdateCache();
    BeforeApplyProcessParamsChanges();

    for (CityProcessRuntimeConfig* process : Processes) {
        for (ICityProcessParamRuntimeConfig* param : process->AllParams)
            param->UpdateCache();
        // Follows the process's own parameters, so that it can build on their finished values.
        process->UpdateCache();
    }
    // Which parameters the panel shows depends on the level, not on upgrades, so new values need
    // no rebuild of its lists.
    ProductionInfo.UpdateVersion();
}

} // namespace ember::city
