/*
 * Gives process parameters their ids and looks up start values by them. Missing ids are filled in
 * after loading, so that a reference can find a parameter whose content names none.
 */
#include "city/config/BuildingProcessConfig.h"

#include "base/JsonValue.h"

namespace ember::city {
namespace {

// Leaves the value as it was when the content is not a number.
bool ReadBareNumber(const JsonValue& json, double& value) {
    if (json.IsNumber())
        value = json.AsDouble();
    return json.IsNumber();
}

} // namespace

bool BuildingProcessDurationParamConfig::ReadContent(const JsonValue& json) {
    return ReadBareNumber(json, _startValue);
}

bool BuildingProcessWarmParamConfig::ReadContent(const JsonValue& json) {
    return ReadBareNumber(json, _startValue);
}

// The pointers lead into this configuration's own members, so they must not outlive it.
std::vector<const BuildingProcessParamConfigBase*> BuildingProcessConfig::GetAllParams() const {
    std::vector<const BuildingProcessParamConfigBase*> all;
    for (const auto& param : _requiredResources)
        all.push_back(&param);
    for (const auto& param : _resultResources)
        all.push_back(&param);
    for (const auto& param : _citizenParams)
        all.push_back(&param);
    all.push_back(&_duration);
    if (_resultWarm)
        all.push_back(&*_resultWarm);
    return all;
}

// Authored ids are kept, yet still count as places: if the first cost is named "wood", an unnamed
// second one becomes "cost2", not "cost".
void BuildingProcessConfig::OnAfterLoad() {
    const auto name = [](BuildingProcessParamConfigBase& param, std::string id) {
        if (!param.IsValid())
            param._uniqueId = std::move(id);
    };
    const auto nameEach = [&](auto& params, const std::string& stem) {
        for (size_t i = 0; i < params.size(); ++i)
            name(params[i], i == 0 ? stem : stem + std::to_string(i + 1));
    };
    nameEach(_requiredResources, "cost");
    nameEach(_resultResources, "result");
    nameEach(_citizenParams, "need");
    name(_duration, "duration");
    if (_resultWarm)
        name(*_resultWarm, "warm");
}

// Searches in the order of `GetAllParams`, so if two parameters share an id, the earlier one is
// used. An unknown id gives the same zero as a parameter that starts at zero.
BigDouble BuildingProcessParamRef::GetStartValue() const {
    if (_process) {
        for (const auto* param : _process->GetAllParams()) {
            if (param->UniqueId() == _paramId)
                return param->GetStartValue();
        }
    }
    return BigDouble::Zero;
}

} // namespace ember::city
