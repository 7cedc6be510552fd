/*
 * Sorts the process parameters that the balance lists for the building's level into typed lists of
 * pointers; the parameters themselves stay with their processes. A rebuild picks one entry of the
 * balance, finds its parameters through the building and files them by runtime type. A change of
 * values alone needs just a new version, since the pointers still lead to the same parameters.
 */
#include "city/config/BuildingProductionInfoRuntimeConfig.h"

#include "base/Error.h"
#include "base/Numeric.h"
#include "city/config/BuildingRuntimeConfig.h"

namespace ember::city {
namespace {

// The lowest entry at or above the level, else the last one.
const BuildingProductionInfoConfig& EntryFor(const std::vector<BuildingProductionInfoConfig>& entries, int level) {
    const BuildingProductionInfoConfig* best = nullptr;
    for (const auto& entry : entries) {
        // With entries starting at 5, 1 and 10, level 3 picks 5. Level 12 finds none and gets the
        // entry written last, which need not be the highest.
        if (entry.StartLevel() >= level && (!best || entry.StartLevel() < best->StartLevel()))
            best = &entry;
    }
    return best ? *best : entries.back();
}

} // namespace

void BuildingProductionInfoRuntimeConfig::UpdateVersion() {
    Version = WrappingAdd(Version, 1);
}

void BuildingProductionInfoRuntimeConfig::UpdateCache() {
    // Comes before the early return, so that views also notice when the lists become empty.
    UpdateVersion();
    RequiredResourcesConfigs.Clear();
    ResultResourcesConfigs.Clear();
    CitizenParamsConfigs.Clear();
    ResultWarmConfigs.Clear();
    DurationConfigs.Clear();
    IsEmpty = true;

    const auto& entries = _building->Balance->ProductionInfo();
    if (entries.empty())
        return;
    for (const BuildingProcessParamRef& param : EntryFor(entries, _building->Level).VisibleParams())
        Show(_building->FindProcessParam(param));
}

void BuildingProductionInfoRuntimeConfig::Show(const ICityProcessParamRuntimeConfig& param) {
    // Cost is the one type filed under requirements; a resource parameter of another type counts
    // as a result.
    if (const auto* resource = dynamic_cast<const CityProcessResourceRuntimeConfig*>(&param))
        (param.Type() == CityProcessParamType::Cost ? RequiredResourcesConfigs : ResultResourcesConfigs).Add(resource);
    else if (const auto* need = dynamic_cast<const CityProcessCitizenParamRuntimeConfig*>(&param))
        CitizenParamsConfigs.Add(need);
    else if (const auto* warm = dynamic_cast<const CityProcessWarmRuntimeConfig*>(&param))
        ResultWarmConfigs.Add(warm);
    else if (const auto* duration = dynamic_cast<const CityProcessDurationRuntimeConfig*>(&param))
        DurationConfigs.Add(duration);
    else
        throw InvalidDataError("Unsupported process param type {}", DiagnosticName(typeid(param)));
    IsEmpty = false;
}

bool BuildingProductionInfoRuntimeConfig::ContainsParam(const CityProcessRuntimeConfig* processConfig,
                                                        std::string_view paramId) const {
    // Ids are looked up per process, so the id alone would not tell the parameters of two
    // processes apart.
    const auto isIt = [&](const auto& param) { return param.Process() == processConfig && param.ParamId() == paramId; };
    return RequiredResourcesConfigs.Find(isIt) || ResultResourcesConfigs.Find(isIt) ||
           CitizenParamsConfigs.Find(isIt) || ResultWarmConfigs.Find(isIt) || DurationConfigs.Find(isIt);
}

} // namespace ember::city
