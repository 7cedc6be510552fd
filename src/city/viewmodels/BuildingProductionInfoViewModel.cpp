/*
 * Sums the process parameters of a building into entries for display and does so again when the
 * version of the production info changes. UpdateParams fills the separate lists first and builds
 * cost and production from them, so its order matters. An entry carries the list of parameters
 * that it sums, and FindParam uses these lists to get from a parameter back to its entry.
 */
#include "city/viewmodels/BuildingProductionInfoViewModel.h"

#include "base/OrderedMap.h"
#include "city/config/BuildingRuntimeConfig.h"

namespace ember::city {
namespace {

using Summary = BuildingProductionInfoViewModel;

// The entry for parameters of one kind. `storage` becomes its list.
template <class Params>
auto Sum(const Params& params, std::shared_ptr<Summary::ProcessParams> storage) {
    // Refills the list in place, so an earlier entry that shares `storage` sees the new parameters
    // too.
    storage->assign(params.begin(), params.end());
    // The operand of decltype is not evaluated, so params[0] does no harm here when the list is
    // empty.
    decltype(params[0]->Value()) total{};
    for (const auto* param : params)
        total += param->Value();
    using Shown = decltype(ToShown(*params[0], total));
    // ToShown needs a parameter to convert by, so an empty list gives a default value instead. The
    // total is converted once, not part by part.
    return Summary::Entry<Shown>{storage->empty() ? Shown() : ToShown(*params[0], total), storage};
}

// One entry for each key, in the order in which the keys first appear.
template <class Entry, class Param, class GetKey>
std::vector<Entry> Collapse(const CityList<const Param*>& params, GetKey getKey) {
    // With amounts 2 of A, 1 of B and 3 of A, the groups are A with 2 and 3, then B with 1, which
    // Sum turns into totals of 5 and 1.
    OrderedMap<decltype(std::invoke(getKey, params[0]->Config)), std::vector<const Param*>> groups;
    for (const Param* param : params)
        groups[std::invoke(getKey, param->Config)].push_back(param);

    // Each group needs a list of its own, since its entry keeps the pointer.
    std::vector<Entry> entries;
    for (const auto& [key, group] : groups)
        entries.push_back(Sum(group, std::make_shared<Summary::ProcessParams>()));
    return entries;
}

auto CollapseResources(const CityList<const CityProcessResourceRuntimeConfig*>& params) {
    return Collapse<Summary::ResourceParam>(params, &BuildingProcessResourceParamConfig::Resource);
}

auto CollapseCitizenParams(const CityList<const CityProcessCitizenParamRuntimeConfig*>& params) {
    return Collapse<Summary::CitizenParam>(params, &BuildingProcessCitizenParamConfig::Type);
}

} // namespace

BuildingProductionInfoViewModel::BuildingProductionInfoViewModel(std::shared_ptr<const BuildingRuntimeConfig> building)
    : BaseViewModel(std::move(building)),
      _durationConfigs(std::make_shared<ProcessParams>()),
      _warmConfigs(std::make_shared<ProcessParams>()),
      _hasProduction(RegisterDisposable<ObservableProperty<bool>>()),
      _duration(RegisterDisposable<ObservableProperty<DurationParam>>()),
      _requiredResources(RegisterDisposable<ObservableList<ResourceParam>>()),
      _resultResources(RegisterDisposable<ObservableList<ResourceParam>>()),
      _resultCitizenParams(RegisterDisposable<ObservableList<CitizenParam>>()),
      _resultWarm(RegisterDisposable<ObservableProperty<WarmParam>>()),
      _cost(RegisterDisposable<ObservableList<ProductionParam>>()),
      _production(RegisterDisposable<ObservableList<ProductionParam>>()) {
    // Must come last: UpdateParams also runs at once, and it writes to the lists and properties
    // created above.
    RegisterProperty([this] {
        return Model().ProductionInfo.Version;
    }).SubscribeAndInvoke(Bind<&BuildingProductionInfoViewModel::UpdateParams>(this));
}

void BuildingProductionInfoViewModel::UpdateParams() {
    const BuildingProductionInfoRuntimeConfig& info = Model().ProductionInfo;
    _hasProduction.SetValue(!info.IsEmpty);
    _duration.SetValue(Sum(info.DurationConfigs, _durationConfigs));
    _requiredResources.UpdateList(CollapseResources(info.RequiredResourcesConfigs));
    _resultResources.UpdateList(CollapseResources(info.ResultResourcesConfigs));
    _resultCitizenParams.UpdateList(CollapseCitizenParams(info.CitizenParamsConfigs));
    _resultWarm.SetValue(Sum(info.ResultWarmConfigs, _warmConfigs));
    _cost.UpdateList(_requiredResources);

    std::vector<ProductionParam> production;
    std::ranges::copy(_resultResources, std::back_inserter(production));
    std::ranges::copy(_resultCitizenParams, std::back_inserter(production));
    // Validity means that some parameter gives warmth, not that the sum differs from zero.
    if (_resultWarm.Value().IsValid())
        production.emplace_back(_resultWarm.Value());
    _production.UpdateList(production);
}

// Cost is searched before production, and the first match wins. The duration is in neither list,
// so it is checked separately. Processes are compared by address, and the result is a copy.
std::optional<Summary::ProductionParam>
BuildingProductionInfoViewModel::FindParam(const CityProcessRuntimeConfig* process, std::string_view paramId) const {
    const auto covers = [&](const auto& entry) { return entry.ContainsProcessParam(process, paramId); };
    for (const auto* entries : {&_cost, &_production}) {
        for (const ProductionParam& entry : *entries) {
            if (std::visit(covers, entry))
                return entry;
        }
    }
    if (covers(_duration.Value()))
        return _duration.Value();
    return std::nullopt;
}

} // namespace ember::city
