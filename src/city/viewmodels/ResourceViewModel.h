#pragma once

#include "city/config/CityResourceConfig.h"
#include "city/viewmodels/BaseViewModel.h"

namespace ember::city {

class City;

// One entry of the city's storage.
class ResourceViewModel final : public BaseViewModel<const CityResourceConfig> {
public:
    ResourceViewModel(const std::shared_ptr<const City>& city, int index);

    const CityResourceConfig* Config() const { return &Model(); }
    const std::string& Id() const { return Model().Guid(); }
    const std::string& Name() const { return Model().Name(); }
    const std::string& NameTextId() const { return Model().NameTextId(); }
    const std::string& HintTextId() const { return Model().HintTextId(); }

    const IObservableProperty<BigDouble>& Count() const { return _count; }
    // For each real second.
    const IObservableProperty<BigDouble>& ProductionSpeed() const { return _productionSpeed; }
    const IObservableProperty<const Sprite*>& Icon() const { return _icon; }

private:
    // What the player spends shows at once, not at the next sampling.
    friend class CityViewModel;

    ObservableProperty<BigDouble>& _count;
    const IObservableProperty<BigDouble>& _productionSpeed;
    const IObservableProperty<const Sprite*>& _icon;
};

} // namespace ember::city
