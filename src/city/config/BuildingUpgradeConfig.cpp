/*
 * Carries out the rewards of upgrade stages on a building and tidies their content after loading.
 * The loading hooks turn the short form of a reward into its list form, so that `Apply` has only
 * lists to walk. A parameter or process that the building lacks makes its lookup throw, while a
 * missing object is passed over.
 */
#include "city/config/BuildingUpgradeConfig.h"

#include "city/config/BuildingRuntimeConfig.h"

namespace ember::city {
namespace {

template <class Objects>
void ActivateOne(Objects& objects, const PropsObjectIdBase* id) {
    // With two objects of one id, the first reward switches on the first, the next reward the
    // second, and a third changes nothing.
    if (auto* object = objects.Find([&](const auto& each) { return !each.Active && each.Balance == id; }))
        object->Active = true;
}

} // namespace

void AddInteractableObjectUpgradeReward::Apply(BuildingRuntimeConfig& building) const {
    ActivateOne(building.Objects, _object);
}

void AddPropsObjectUpgradeReward::Apply(BuildingRuntimeConfig& building) const {
    ActivateOne(building.Props, _object);
}

void ParamsUpgradeRewardBase::OnAfterLoad() {
    // The short form counts only when complete, and then replaces any list. Process P with ids
    // "a", "" and "b" becomes the pairs P/a and P/b.
    if (!_process || _paramIds.empty())
        return;
    _processParams.clear();
    // The exchange empties the member and keeps the old ids alive for the loop, which can then
    // move them out.
    for (std::string& id : std::exchange(_paramIds, {})) {
        if (!id.empty())
            _processParams.emplace_back(_process, std::move(id));
    }
    _process = nullptr;
}

void ParamsMultiplierUpgradeReward::Apply(BuildingRuntimeConfig& building) const {
    for (const BuildingProcessParamRef& param : ProcessParams())
        building.FindProcessParam(param).AddMultiplier(_multiplier);
}

void ParamsAdditionalUpgradeReward::Apply(BuildingRuntimeConfig& building) const {
    for (const BuildingProcessParamRef& param : ProcessParams())
        building.FindProcessParam(param).AddLastingValue(_additional);
}

void ProductionMultiplierUpgradeReward::OnAfterLoad() {
    // A list that has entries wins, and the single process is then ignored.
    if (_process && _processes.empty())
        _processes.push_back(std::exchange(_process, nullptr));
}

void ProductionMultiplierUpgradeReward::Apply(BuildingRuntimeConfig& building) const {
    for (const BuildingProcessConfig* config : _processes) {
        CityProcessRuntimeConfig& process = building.FindProcess(config);
        // Costs get the same multiplier as results, so a process that yields more also consumes
        // more.
        for (auto& cost : process.RequiredResourcesConfigs)
            cost.AddMultiplier(_multiplier);
        for (auto& result : process.ResultResourcesConfigs)
            result.AddMultiplier(_multiplier);
        if (process.ResultWarmConfig)
            process.ResultWarmConfig->AddMultiplier(_multiplier);
    }
}

void BuildingUpgradeConfig::OnAfterLoad() {
    session::RequireField(!_stages.empty(), "stages");
    session::RequireEntries(_paramCurves, "paramCurves");
    session::RequireEntries(_buffs, "buffs");
}

} // namespace ember::city
