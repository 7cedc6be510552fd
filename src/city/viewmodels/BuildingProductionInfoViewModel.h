#pragma once

#include "city/viewmodels/CityProcessParamsViewModel.h"

#include <optional>
#include <variant>

namespace ember::city {

class BuildingRuntimeConfig;

// What a building takes and gives: the parameters that its level shows, grouped and summed. It is recomputed only when
// the building says that they may have changed.
class BuildingProductionInfoViewModel final : public BaseViewModel<const BuildingRuntimeConfig> {
public:
    using ProcessParams = std::vector<const ICityProcessParamRuntimeConfig*>;

    // The sum of some parameters. Each recomputation gives resources and needs new lists, so they count as replaced
    // even when their sums stay; the duration and the warmth keep theirs.
    template <class T>
    struct Entry {
        T Value{};
        std::shared_ptr<const ProcessParams> Configs;

        bool IsValid() const { return Configs && !Configs->empty(); }

        bool ContainsProcessParam(const CityProcessRuntimeConfig* process, std::string_view paramId) const {
            return Configs && std::ranges::any_of(*Configs, [&](const ICityProcessParamRuntimeConfig* param) {
                       return param->Process() == process && param->ParamId() == paramId;
                   });
        }

        bool operator==(const Entry&) const = default;
    };

    using ResourceParam = Entry<CityResource>;
    using CitizenParam = Entry<NeedAmount>;
    using WarmParam = Entry<double>;
    // In real seconds.
    using DurationParam = Entry<float>;
    using ProductionParam = std::variant<ResourceParam, CitizenParam, WarmParam, DurationParam>;

    explicit BuildingProductionInfoViewModel(std::shared_ptr<const BuildingRuntimeConfig> building);

    const IObservableProperty<bool>& HasProduction() const { return _hasProduction; }
    const IObservableProperty<DurationParam>& Duration() const { return _duration; }
    const IObservableList<ResourceParam>& RequiredResources() const { return _requiredResources; }
    const IObservableList<ResourceParam>& ResultResources() const { return _resultResources; }
    const IObservableList<CitizenParam>& ResultCitizenParams() const { return _resultCitizenParams; }
    const IObservableProperty<WarmParam>& ResultWarm() const { return _resultWarm; }
    // The required resources.
    const IObservableList<ProductionParam>& Cost() const { return _cost; }
    // The resulting resources, then the needs, then the warmth if there is any.
    const IObservableList<ProductionParam>& Production() const { return _production; }

    // The entry that covers a parameter.
    std::optional<ProductionParam> FindParam(const CityProcessRuntimeConfig* process, std::string_view paramId) const;

private:
    void UpdateParams();

    std::shared_ptr<ProcessParams> _durationConfigs;
    std::shared_ptr<ProcessParams> _warmConfigs;
    ObservableProperty<bool>& _hasProduction;
    ObservableProperty<DurationParam>& _duration;
    ObservableList<ResourceParam>& _requiredResources;
    ObservableList<ResourceParam>& _resultResources;
    ObservableList<CitizenParam>& _resultCitizenParams;
    ObservableProperty<WarmParam>& _resultWarm;
    ObservableList<ProductionParam>& _cost;
    ObservableList<ProductionParam>& _production;
};

} // namespace ember::city
