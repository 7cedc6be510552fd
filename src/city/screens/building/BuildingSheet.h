#pragma once

#include "city/screens/building/BuildingPanel.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "ui/UIPopupBase.h"

namespace ember::city {

// A screen about one building, on which the camera is focused. It closes by itself when a level-up starts or ends.
class BuildingSheet : public ui::UIPopupBase, public ISubscriber<HintFocusEvent> {
public:
    const std::shared_ptr<BuildingViewModel>& GetBuilding() const { return _building; }

    // Every way of closing comes here, so that the camera is told, once, to let go of the building.
    void CloseBuildingUI(bool immediate);
    void HandleDeviceExitButton() override { CloseBuildingUI(false); }

protected:
    // Drops the subscriptions to the building before.
    void SetBuilding(std::shared_ptr<BuildingViewModel> building);
    virtual void OnBuildingStateChanged(BuildingState state, BuildingState oldState);

    std::shared_ptr<BuildingViewModel> _building;
    Subscriptions _subscriptions;
    bool _closingUi = false;

private:
    void OnEvent(const HintFocusEvent& event) final { CloseBuildingUI(event.Immediate); }

    DESCRIBE(BuildingSheet, UIPopupBase);
};

} // namespace ember::city
