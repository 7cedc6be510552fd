/*
 * Shows a building site and the resources that the building will take and give. Opening sets the
 * building first, since that clears the old subscriptions, then fills the parts, picks the offer
 * or the countdown, and only then plays the entrance. The resource panel follows two lists on its
 * own, and each change refills one list and settles the visibility of both.
 */
#include "city/screens/building/ConstructionUI.h"

#include "city/screens/building/LevelUpPanels.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/SimpleListUI.h"

namespace ember::city {
namespace {

using ResourceParam = BuildingProductionInfoViewModel::ResourceParam;

void ShowIcons(ui::SimpleListUI& list, const IObservableList<ResourceParam>& resources, const CityViewModel& city) {
    list.SetElements<IconSlot>(
        resources,
        [&](const ResourceParam& param, IconSlot& slot) {
            slot.Initialize(city.GetResource(param.Value.Config).get());
        },
        CleanUpItem);
}

} // namespace

void ProduceResourcesPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    const BuildingProductionInfoViewModel& info = _building->ProductionInfo();
    _subscriptions.Follow(info.RequiredResources(), Bind<&ProduceResourcesPanel::SetRequiredResources>(this));
    _subscriptions.Follow(info.ResultResources(), Bind<&ProduceResourcesPanel::SetResultResources>(this));
}

void ProduceResourcesPanel::SetRequiredResources() {
    ShowIcons(*_listRequire, _building->ProductionInfo().RequiredResources(), _building->GetCity());
    UpdateVisibility();
}

void ProduceResourcesPanel::SetResultResources() {
    ShowIcons(*_listProduce, _building->ProductionInfo().ResultResources(), _building->GetCity());
    UpdateVisibility();
}

// Both sides are read from the view model, so it does not matter which list changed or was filled
// first. With two inputs and no output, the input list shows alone without the arrow; with
// neither, the whole panel is hidden.
void ProduceResourcesPanel::UpdateVisibility() {
    const bool takes = _building->ProductionInfo().RequiredResources().Any();
    const bool gives = _building->ProductionInfo().ResultResources().Any();
    Owner().SetActive(takes || gives);
    _listRequire->Owner().SetActive(takes);
    _listProduce->Owner().SetActive(gives);
    _arrow->SetActive(takes && gives);
}

Handle<ui::UniversalButton> ConstructionUI::GetBuildButton() const {
    return _notStartedState->BuildBtn();
}

Task<> ConstructionUI::InitializeInternal() {
    SetBuilding(Model<ConstructionUIModel>().Building);
    _title->Initialize(_building->LocaleName());
    ShowSprite(*_glyph, _building->Glyph());
    _producesPanel->Initialize(_building);
    _subscriptions.Follow(_building->Icon(), Bind<&ConstructionUI::SetIcon>(this));
    SetState();
    co_await TweenInAsync();
}

// Chosen while opening. BuildingSheet closes the sheet when this flag flips, so the two states
// need not be swapped in place.
void ConstructionUI::SetState() {
    if (_building->Has(BuildingState::LevelUpInProgress)) {
        _notStartedState->Owner().SetActive(false);
        _inProgressState->Initialize(_building);
    } else {
        _inProgressState->Owner().SetActive(false);
        _notStartedState->Initialize(_building);
    }
}

void ConstructionUI::SetIcon(const Sprite* sprite) {
    ShowSprite(*_icon, sprite);
}

} // namespace ember::city
