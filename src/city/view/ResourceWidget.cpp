/*
 * Shows a live count of one resource above a building, and adds the building's level-up to the
 * base widget's rules for being visible.
 */
#include "city/view/ResourceWidget.h"

#include "city/config/CityResourceConfig.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "engine/text/Text.h"

namespace ember::city {

void ResourceWidget::Initialize(const CityResourceConfig* resourceConfig, Handle<SceneObject> pivot,
                                std::shared_ptr<BuildingViewModel> building) {
    _pivot = std::move(pivot);
    _building = std::move(building);
    ShowIcon(_icon, resourceConfig->IconAsset());
    const auto showCount = [this](const BigDouble& count) { _count->SetText(count.ToString()); };
    // Invoked at once as well, so the count is filled in before the first change.
    Required(_building->GetCity().GetResource(resourceConfig))
        .Count()
        .SubscribeAndInvoke(Delegate<void(const BigDouble&)>(this, showCount));
    // IsVisible depends on the building's state, so each change of state has to check it again.
    _building->State().Subscribe(Bind<&ResourceWidget::UpdateVisibility>(this));
}

bool ResourceWidget::IsVisible(bool isNearZoom) const {
    return BaseCityWidget::IsVisible(isNearZoom) && !_building->Has(BuildingState::LevelUpInProgress);
}

} // namespace ember::city
