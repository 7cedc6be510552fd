/*
 * Presents one upgrade of a building: its state, its price and what the next level would add to
 * the production summary. GetProcessParams ties the upgrade's parameters to the summary entries
 * that contain them, and EstimateDelta later adds up the gain for such a group. Level, stage,
 * price and state are sampled properties, while GetUpgradeState and LevelUp ask the models
 * directly.
 */
#include "city/viewmodels/BuildingUpgradeViewModel.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/simulation/Building.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "foundation/EnumUtils.h"

namespace ember::city {
namespace {

using Summary = BuildingProductionInfoViewModel;
using Parameters = std::vector<BuildingUpgradeRuntimeConfig::Parameter>;

// What going from a level to the next adds to some parameters, all of them a `Param`.
template <class Param>
auto SumDeltas(const Parameters& parameters, int level) {
    // Adds up in the parameters' own unit and converts only the total. If two parameters stand at
    // 10 and 4 and are estimated at 12 and 5, the total is 2 + 1 = 3. The list must not be empty,
    // because its first parameter is used for the conversion; GetProcessParams puts at least one
    // into each group.
    decltype(std::declval<Param>().Value()) total{};
    for (const auto& [curve, untyped] : parameters) {
        const auto& param = CheckedCast<const Param>(*untyped);
        const BigDouble current = curve->GetValue(param.StartValue(), level);
        const BigDouble next = curve->GetValue(param.StartValue(), level + 1);
        total += param.EstimateUpgrade(current, next) - param.Value();
    }
    return ToShown(CheckedCast<const Param>(*parameters.front().Param), total);
}

// The kind of the entry decides which config class its parameters are cast to. The result keeps
// the entry's own list of parameters, although only those that the upgrade changes are summed.
struct DeltaEstimator {
    Summary::ProductionParam operator()(const Summary::ResourceParam& entry) const {
        return Estimate<CityProcessResourceRuntimeConfig>(entry);
    }
    Summary::ProductionParam operator()(const Summary::CitizenParam& entry) const {
        return Estimate<CityProcessCitizenParamRuntimeConfig>(entry);
    }
    Summary::ProductionParam operator()(const Summary::WarmParam& entry) const {
        return Estimate<CityProcessWarmRuntimeConfig>(entry);
    }
    Summary::ProductionParam operator()(const Summary::DurationParam& entry) const {
        return Estimate<CityProcessDurationRuntimeConfig>(entry);
    }

    template <class Param, class Entry>
    Entry Estimate(const Entry& entry) const {
        return {SumDeltas<Param>(parameters, level), entry.Configs};
    }

    const Parameters& parameters;
    int level;
};

} // namespace

Summary::ProductionParam BuildingUpgradeViewModel::UpgradableProductionParam::EstimateDelta() const {
    return std::visit(DeltaEstimator{_parameters, _upgrade->Level().Value()}, _param);
}

BuildingUpgradeViewModel::BuildingUpgradeViewModel(BuildingViewModel& building,
                                                   std::shared_ptr<BuildingUpgradeRuntimeConfig> upgrade)
    : BaseViewModel(std::move(upgrade)),
      _building(&building),
      _level(RegisterProperty([this] { return Model().Level; })),
      _maxLevel(RegisterProperty([this] { return Model().MaxLevel(); })),
      _stage(RegisterProperty([this] { return Model().StageIndex; })),
      _levelUpPrice(RegisterProperty([this] { return Model().LevelUpPrice; })),
      _state(RegisterProperty([this] { return GetUpgradeState(); })) {}

// With 3 stages all complete, the index is 3 and min(3, 2) gives the last stage. Both arguments
// must have one type, hence the explicit int64_t.
const BuildingUpgradeStage& BuildingUpgradeViewModel::ShownStage() const {
    const auto& stages = Model().Balance->Stages();
    return At(stages, std::min<int64_t>(_stage.Value(), std::ssize(stages) - 1));
}

// The two conditions are set independently, so a view can tell which one is lacking: the price
// alone gives 2, both give 3, which equals CanLevelUp.
BuildingUpgradeState BuildingUpgradeViewModel::GetUpgradeState() const {
    using enum BuildingUpgradeState;
    if (Model().MaxLevel())
        return MaxLevelReached;

    const Building& building = _building->Model();
    BuildingUpgradeState state = None;
    if (building.IsUpgradeRequirementsSatisfied(Model()))
        FlagsUtils::Set(state, LevelUpRequirementsSatisfied);
    if (building.IsUpgradePriceSatisfied(Model()))
        FlagsUtils::Set(state, LevelUpPriceSatisfied);
    return state;
}

// The buff points to the curve and doesn't own it, so it must not outlive the config's curve.
std::optional<BuildingUpgradeViewModel::Buff> BuildingUpgradeViewModel::GetMoveSpeedBuff() const {
    if (!Model().MoveSpeedCurve)
        return std::nullopt;
    return Buff(*Model().MoveSpeedCurve);
}

std::vector<BuildingUpgradeViewModel::UpgradableProductionParam>
BuildingUpgradeViewModel::GetProcessParams(std::initializer_list<CityProcessParamType> types) const {
    const BuildingProductionInfoRuntimeConfig& shown = _building->Model().Config().ProductionInfo;
    std::vector<UpgradableProductionParam> changed;
    for (const auto& parameter : Model().Parameters) {
        const ICityProcessParamRuntimeConfig& param = *parameter.Param;
        // Skips parameters that the building doesn't show at present, even if the summary still
        // lists them.
        if (std::ranges::count(types, param.Type()) == 0 || !shown.ContainsParam(param.Process(), param.ParamId()))
            continue;
        const auto entry = _building->ProductionInfo().FindParam(param.Process(), param.ParamId());
        // The summary is recomputed separately from the config, so a parameter that is shown may
        // not have an entry yet.
        if (!entry)
            continue;

        // Entries are equal only if they share the same parameter list, so two entries with equal
        // sums stay apart, while several parameters of one entry land in one group.
        auto group = std::ranges::find(changed, *entry, &UpgradableProductionParam::_param);
        if (group == changed.end()) {
            group = changed.emplace(changed.end());
            group->_param = *entry;
            group->_upgrade = this;
        }
        group->_parameters.push_back(parameter);
    }
    return changed;
}

// The requirements are checked before the resource is taken, so a refused upgrade costs nothing.
// The building is upgraded only once the payment has succeeded.
void BuildingUpgradeViewModel::LevelUp() {
    Building& building = _building->Model();
    const CityResource price = Model().LevelUpPrice;
    if (building.IsUpgradeRequirementsSatisfied(Model()) &&
        _building->GetCity().RemoveResource(price.Config, price.Count))
        building.Upgrade(Model());
}

} // namespace ember::city
