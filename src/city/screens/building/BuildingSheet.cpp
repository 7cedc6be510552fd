/*
 * Ties a sheet to one building's state and carries out its closing, with _closingUi making sure
 * that the deselection is announced a single time.
 */
#include "city/screens/building/BuildingSheet.h"

#include "city/root/BuildingEvents.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "foundation/EnumUtils.h"

namespace ember::city {

void BuildingSheet::SetBuilding(std::shared_ptr<BuildingViewModel> building) {
    _subscriptions.Clear();
    _building = std::move(building);
    _subscriptions.Add(Required(_building).State(), Bind<&BuildingSheet::OnBuildingStateChanged>(this));
    SetCloseCallback(Bind<&BuildingSheet::HandleDeviceExitButton>(this));
}

void BuildingSheet::OnBuildingStateChanged(BuildingState state, BuildingState oldState) {
    using FlagsUtils::IsFlagSet;
    // Compares the flag on both sides, so changes of other flags leave the sheet open.
    if (IsFlagSet(state, BuildingState::LevelUpInProgress) != IsFlagSet(oldState, BuildingState::LevelUpInProgress))
        CloseBuildingUI(false);
}

void BuildingSheet::CloseBuildingUI(bool immediate) {
    // A second call during the exit animation does nothing unless it is immediate, in which case
    // it closes at once without publishing again.
    const bool wasClosing = std::exchange(_closingUi, true);
    if (!wasClosing) {
        SetBlocked(true);
        GlobalEventManager::Publish(BuildingDeselectedEvent{_building});
    }
    if (immediate)
        CloseUI();
    else if (!wasClosing)
        TweenOutAndClose();
}

} // namespace ember::city
