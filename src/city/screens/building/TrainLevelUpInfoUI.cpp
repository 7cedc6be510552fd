/*
 * Fills a popup with one row for each building that a train level unlocks, from a list prepared by
 * its opener. Rows are sorted and bound before the popup tweens in, and the building screen's
 * closing events then take the popup down.
 */
#include "city/screens/building/TrainLevelUpInfoUI.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/screens/building/BuildingUI.h"
#include "engine/canvas/Image.h"
#include "localization/LocalizedText.h"
#include "ui/UIUtils.h"
#include "ui/widgets/SimpleListUI.h"

namespace ember::city {

void TrainUnlockBuildingSlot::Initialize(const TrainUnlock& unlock) {
    const BuildingRuntimeConfig& building = Required(unlock.Building);
    ui::UIUtils::SetSprite(_buildingIcon, building.Structure->Icon()).Forget();
    _buildingName->Initialize(building.Structure->LocaleName());
    _newIcon->SetActive(unlock.IsNew);
    _levelUpIcon->SetActive(!unlock.IsNew);
    LoadIcon(building);
}

void TrainUnlockBuildingSlot::LoadIcon(const BuildingRuntimeConfig& building) const {
    // The icon stands for the first result only. Without a main process or any results it is
    // hidden, and element 0 is never read.
    const bool produces = building.MainProcess && building.MainProcess->ResultResources.Count() > 0;
    _resourceIcon->Owner().SetActive(produces);
    if (produces)
        ui::UIUtils::SetSprite(_resourceIcon, building.MainProcess->ResultResources[0].Config->IconAsset()).Forget();
}

Task<> TrainLevelUpInfoUI::InitializeInternal() {
    SetCloseCallback();
    std::vector<TrainUnlock> unlocks = Model<TrainLevelUpInfoUIModel>().Unlocks;
    // This sorts a copy, so the model keeps its order. False sorts before true, which puts
    // level-ups ahead of new buildings, and stability keeps the incoming order within both groups.
    std::ranges::stable_sort(unlocks, {}, &TrainUnlock::IsNew);
    _list->SetElements<TrainUnlockBuildingSlot>(
        unlocks, [](const TrainUnlock& unlock, TrainUnlockBuildingSlot& slot) { slot.Initialize(unlock); });
    co_await TweenInAsync();
}

void TrainLevelUpInfoUI::OnEvent(const ui::UIClosingEvent& event) {
    if (dynamic_cast<BuildingUI*>(event.Ui))
        TweenOutAndClose();
}

void TrainLevelUpInfoUI::OnEvent(const ui::UIClosedEvent& event) {
    // Closes without the tween when the building screen has already gone and this popup is still
    // interactable.
    if (dynamic_cast<BuildingUI*>(event.Ui) && IsInteractable())
        CloseUI();
}

} // namespace ember::city
