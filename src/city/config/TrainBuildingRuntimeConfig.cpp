/*
 * Keeps a train's runtime configuration in step with its level and with turbo. A new level selects
 * the process whose balance is that level's warm process, and a newly selected process refreshes
 * the cache, as UpdateCache also does when called directly. The hook
 * BeforeApplyProcessParamsChanges then adds turbo's modifiers and works out the fuel needed to
 * resume.
 */
#include "city/config/TrainBuildingRuntimeConfig.h"

#include "base/Checked.h"
#include "base/Log.h"
#include "city/config/BrokenBalance.h"
#include "city/simulation/CityTime.h"

namespace ember::city {

TrainBuildingRuntimeConfig::TrainBuildingRuntimeConfig(CityRuntimeConfig& cityRuntimeConfig,
                                                       const TrainBuildingConfig& config)
    : BuildingRuntimeConfig(cityRuntimeConfig, config),
      Balance(&config),
      ThresholdProductionTicks(CityTime::SimulationMinutesToTicks(config.WarmParams().ThresholdProductionTime())) {
    // Levels are checked first because SetupMainProcess casts them to TrainLevelConfig without a
    // test of its own.
    CheckLevels();
    // Cleared so that the process found next counts as a change; otherwise SetupMainProcess could
    // skip the first UpdateCache.
    MainProcess = nullptr;
    SetupMainProcess();
}

void TrainBuildingRuntimeConfig::UpdateCache(bool turbo) {
    Turbo = turbo;
    ApplyUpgrades();
    ProductionInfo.UpdateCache();
}

void TrainBuildingRuntimeConfig::CheckLevels() const {
    int number = 0;
    for (const auto& entry : Balance->Levels()) {
        ++number;
        const BuildingLevelConfig& level = *entry;
        const auto* trainLevel = dynamic_cast<const TrainLevelConfig*>(&level);
        if (!trainLevel) {
            throw BrokenBalance(*Balance, "Config for level {} is not {} (it's {})", number, TypeName<TrainLevelConfig>,
                                DiagnosticName(typeid(level)));
        }
        if (!trainLevel->WarmProcess())
            throw BrokenBalance(*Balance, "Config for level {} doesn't have warm process", number);
    }
}

void TrainBuildingRuntimeConfig::SetupMainProcess() {
    // A train that is not built yet already names the process of its first level.
    const auto& level = static_cast<const TrainLevelConfig&>(*At(Balance->Levels(), std::max(Level, 1) - 1));
    // Matched by the address of the balance. When nothing matches, the former main process stays
    // in place.
    auto* process = Processes.Find([&](const auto& each) { return each.Balance == level.WarmProcess(); });
    if (!process) {
        Log::Error("TrainBuildingRuntimeConfig {} ({} are broken! Couldn't find process {}", Balance->Name(),
                   Balance->Guid(), NameAndGuid(level.WarmProcess()));
    } else if (process != MainProcess) {
        MainProcess = process;
        UpdateCache(Turbo);
    }
}

void TrainBuildingRuntimeConfig::BeforeApplyProcessParamsChanges() {
    if (!MainProcess) {
        Log::Error("TrainBuildingRuntimeConfig {} ({} are broken! Couldn't find process for level {}", Balance->Name(),
                   Balance->Guid(), Level);
        return;
    }
    if (Turbo)
        ApplyTurboMode();
    // Reads RequiredResources as the last recomputation left them, so the modifiers added just
    // above are not in them yet.
    UpdateRequiredToResumeResources();
}

void TrainBuildingRuntimeConfig::ApplyTurboMode() {
    const auto multiply = [this](auto& params) {
        for (auto& param : params)
            param.AddAdditionalMultiplier(Balance->WarmParams().TurboProductionMult());
    };
    multiply(MainProcess->RequiredResourcesConfigs);
    multiply(MainProcess->ResultResourcesConfigs);
    multiply(MainProcess->CitizenParamsConfigs);
    // Warmth grows by a fixed amount instead of a factor, and a process may have no warm result.
    if (MainProcess->ResultWarmConfig)
        MainProcess->ResultWarmConfig->AddAdditionalValue(Balance->WarmParams().TurboAdditionalWarm());
}

void TrainBuildingRuntimeConfig::UpdateRequiredToResumeResources() {
    // Divided as doubles so that part of a run counts: 90 threshold ticks over a 60-tick process
    // make 1.5 runs, and 4 fuel a run becomes 6.
    const double runs = static_cast<double>(ThresholdProductionTicks) / static_cast<double>(MainProcess->DurationTicks);
    RequiredResourcesToResume.Clear();
    for (const CityResource& fuel : MainProcess->RequiredResources)
        RequiredResourcesToResume.Add({fuel.Config, fuel.Count * runs});
}

} // namespace ember::city
