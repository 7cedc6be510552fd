/*
 * Shows one storage entry as an observable count, production speed and icon. The count is looked
 * up by position whenever it is read, so the index must keep meaning the same resource.
 */
#include "city/viewmodels/ResourceViewModel.h"

#include "city/simulation/City.h"

namespace ember::city {

ResourceViewModel::ResourceViewModel(const std::shared_ptr<const City>& city, int index)
    : BaseViewModel({city, city->Resources().Resources()[index].Config}),
      _count(RegisterProperty([&storage = city->Resources(), index] { return storage.Resources()[index].Count; })),
      _productionSpeed(RegisterProperty([this, &town = *city] { return town.GetProductionSpeed(Config()).Current; })),
      _icon(RegisterStaticSpriteProperty(Model().IconAsset())) {}

} // namespace ember::city
