#pragma once

#include "base/Handle.h"

#include <memory>

namespace ember::city {

class BuildingView;
class BuildingViewModel;

// The building's screen has closed.
struct BuildingDeselectedEvent {
    std::shared_ptr<BuildingViewModel> Building;
};

// Some of the building's objects have begun to flash for an upgrade. At most once a frame for each building.
struct BuildingUpgradingPropsChangedEvent {
    std::shared_ptr<BuildingViewModel> Building;
    Handle<city::BuildingView> BuildingView;
};

} // namespace ember::city
