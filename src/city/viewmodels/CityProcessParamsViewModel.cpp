/*
 * Gives the interface typed, read-only access to one process's configuration. The constructor
 * wraps each configured resource, citizen parameter, warmth and duration in a parameter that keeps
 * only a pointer, then indexes them by id. Values are read through those pointers on demand and
 * turned into display form by the ToShown overloads.
 */
#include "city/viewmodels/CityProcessParamsViewModel.h"

#include "city/simulation/CitizenParam.h"

namespace ember::city {
namespace {

template <class Param, class Config>
std::vector<Param> Wrap(const CityList<Config>& configs) {
    std::vector<Param> params;
    for (const Config& config : configs)
        params.emplace_back(&config);
    return params;
}

} // namespace

CityResource ToShown(const CityProcessResourceRuntimeConfig& param, BigDouble amount) {
    return {param.Config->Resource(), amount};
}

NeedAmount ToShown(const CityProcessCitizenParamRuntimeConfig& param, int points) {
    return {param.Config->Type(), CitizenParam::ToRelative(points), points};
}

// The configuration is left unnamed because only its type matters, to choose this overload.
float ToShown(const CityProcessDurationRuntimeConfig&, int64_t ticks) {
    return CityTime::TicksToRealSeconds(ticks);
}

double ToShown(const CityProcessWarmRuntimeConfig&, double warmth) {
    return warmth;
}

CityProcessParamsViewModel::CityProcessParamsViewModel(std::shared_ptr<const CityProcessRuntimeConfig> process)
    : BaseViewModel(std::move(process)),
      _requiredResources(Wrap<ResourceParam>(Model().RequiredResourcesConfigs)),
      _resultResources(Wrap<ResourceParam>(Model().ResultResourcesConfigs)),
      _resultCitizenParams(Wrap<CitizenParam>(Model().CitizenParamsConfigs)),
      _resultWarm(Model().ResultWarmConfig ? &*Model().ResultWarmConfig : nullptr),
      _duration(&Model().DurationConfig) {
    const auto index = [this](const auto& param) {
        const std::string& id = param.Config()->ParamId();
        // Ids must be unique across all kinds, not just within one list, since GetParam searches a
        // single index.
        if (GetParam(id))
            throw InvalidDataError("{} has two parameters called \"{}\".", Name(), id);
        // The index keeps a view of the id and the address of the parameter, so neither the id
        // strings nor the vectors' elements may move afterwards.
        _paramsById.emplace_back(id, &param);
    };
    // Indexing starts only when the vectors are complete, because growing one would invalidate the
    // addresses taken here.
    std::ranges::for_each(_requiredResources, index);
    std::ranges::for_each(_resultResources, index);
    std::ranges::for_each(_resultCitizenParams, index);
    // A process without warmth still has the wrapper, but it has no configuration to take an id
    // from.
    if (!_resultWarm.IsEmpty())
        index(_resultWarm);
    index(_duration);
}

const CityProcessParamsViewModel::IParam* CityProcessParamsViewModel::GetParam(std::string_view paramId) const {
    for (const auto& [id, param] : _paramsById) {
        if (id == paramId)
            return param;
    }
    return nullptr;
}

} // namespace ember::city
