/*
 * Puts a city's props and usable objects into observable form for the views, the former straight
 * from config, the latter from a live simulation object.
 */
#include "city/viewmodels/ObjectViewModels.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/simulation/InteractableObject.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityProcessViewModel.h"

namespace ember::city {

// The config is passed twice: as the source of the id, name and active flag, and as the model
// itself.
PropsObjectViewModel::PropsObjectViewModel(const std::shared_ptr<const PropsObjectRuntimeConfig>& config)
    : PropsObjectViewModelBase(*config, config) {}

InteractableObjectViewModel::InteractableObjectViewModel(BuildingViewModel* building,
                                                         const std::shared_ptr<InteractableObject>& object,
                                                         std::shared_ptr<CityProcessViewModel> process)
    : PropsObjectViewModelBase(object->Config(), object),
      _building(building),
      _process(std::move(process)),
      _isLocked(RegisterProperty([this] { return !Model().IsFree(); })) {
    // An object may come without a process, and a null one must not be registered as a child.
    if (_process)
        RegisterChild(_process);
}

InteractableObjectType InteractableObjectViewModel::Type() const {
    return Model().Type();
}

std::shared_ptr<BuildingViewModel> InteractableObjectViewModel::GetBuilding() const {
    return _building ? SharedFrom(_building.Get()) : nullptr;
}

} // namespace ember::city
