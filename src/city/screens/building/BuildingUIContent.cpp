/*
 * Fills the inside of the building screen and decides which of its panels are seen. Initialize
 * hands the building to the shared panels first, applies the current state to them, and then goes
 * on to the panels of the train or of the other buildings. Later state changes come from the sheet
 * through OnBuildingStateChanged, which chooses between upgrades and level-up. CleanUp also starts
 * with the shared panels, and a content's Initialize runs it first by way of SetBuilding.
 */
#include "city/screens/building/BuildingUIContent.h"

#include "city/screens/building/BuildingScreenEvents.h"
#include "city/screens/building/LevelUpPanels.h"
#include "city/screens/building/ManagementPanels.h"
#include "city/screens/building/ProcessParamViews.h"
#include "city/screens/building/TrainPanels.h"
#include "city/screens/building/UpgradePanel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Sprite.h"
#include "foundation/EnumUtils.h"
#include "localization/LocalizedText.h"
#include "localization/TextId.h"
#include "ui/UIConstants.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void BuildingHeaderPanel::Initialize(const BuildingViewModel& building) {
    // Published rather than called, since the header holds no link to its sheet; BuildingUI
    // listens and closes with the exit animation, as Immediate is false by default.
    _closeBtn->SetCallback([] { GlobalEventManager::Publish(ExternalCloseBuildingUIEvent{}); });
    _buildingName->Initialize(building.LocaleName());
    const AssetRef<Sprite>& icon = building.Structure().Icon();
    if (_icon)
        ShowSprite(*_icon, icon ? &icon.Load() : nullptr);
    ShowSprite(*_glyph, building.Glyph());
}

void BuildingLevelPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    _subscriptions.Follow(_building->Level(), Bind<&BuildingLevelPanel::UpdateLevel>(this));
    _subscriptions.Follow(_building->ProgressToNextLevelUp(), Bind<&BuildingLevelPanel::UpdateProgressBar>(this));
}

void BuildingLevelPanel::UpdateLevel(int level) {
    using namespace localization;
    using namespace LocalizationHelper;
    // At the top level a localized text stands in for the number; below it, level 7 puts "7" in
    // place of {value}.
    const TextFunction value = _building->Has(BuildingState::MaxLevelReached) ? GetText_Localized(TextId::MaxLvl)
                                                                              : GetText_Const(std::to_string(level));
    _buildingLvl->Initialize(LocaleData(TextId::LevelShort, CreateReplaceFunc("{value}", value)));
}

void BuildingLevelPanel::UpdateProgressBar(float progress) {
    // A NaN would pass through range comparisons unnoticed, so it becomes an empty bar before it
    // reaches the slider.
    _progressBar->SetValue(std::isnan(progress) ? 0 : progress);
}

void BaseBuildingUIContent::Initialize(std::shared_ptr<BuildingViewModel> building) {
    // Runs the virtual CleanUp of the whole content first, even on a new one, so the panels'
    // CleanUp must cope with never having been initialized. The parameter is empty after the move;
    // use _building from here on.
    SetBuilding(std::move(building));
    _headerPanel->Initialize(*_building);
    _levelPanel->Initialize(_building);
    _upgradePanel->Initialize(_building);
    _levelUpPanel->Initialize(_building);
    // Passing the same state twice sets the visibility without looking like a change, so opening
    // the screen does not trigger the highlight.
    OnBuildingStateChanged(_building->State().Value(), _building->State().Value());
}

void BaseBuildingUIContent::CleanUp() {
    _levelPanel->CleanUp();
    _levelUpPanel->CleanUp();
    _upgradePanel->CleanUp();
    BuildingPanel::CleanUp();
}

void BaseBuildingUIContent::OnBuildingStateChanged(BuildingState state, BuildingState oldState) {
    using enum BuildingState;
    using FlagsUtils::IsFlagSet;

    const bool showsLevel = _building->CanShowLevelAtNow();
    const bool upgraded = IsFlagSet(state, LevelUpRequirementsOfUpgradesSatisfied);
    // A level-up under way keeps its panel even if the upgrades flag is off, but the maximum level
    // hides it in either case. With the flag on, the level on show and the maximum not reached,
    // this panel replaces the upgrades; with neither flag, the upgrades return if they may be
    // shown.
    const bool showsLevelUp =
        showsLevel && !IsFlagSet(state, MaxLevelReached) && (upgraded || IsFlagSet(state, LevelUpInProgress));
    const bool listsUpgrades = !_building->Upgrades().empty() || _building->Type() == BuildingType::Watchtower;

    _levelPanel->Owner().SetActive(showsLevel);
    _levelUpPanel->Owner().SetActive(showsLevelUp);
    _upgradePanel->Owner().SetActive(!showsLevelUp && listsUpgrades && _building->CanShowUpgradesAtNow());

    // Only the moment when the flag appears draws the frame; later changes with the flag still set
    // leave it alone.
    if (showsLevelUp && upgraded && !IsFlagSet(oldState, LevelUpRequirementsOfUpgradesSatisfied))
        ui::HighlightFrameView::Initialize(ui::UIConstants::Instance().AdvisorHighlightFrame,
                                           _levelUpPanel->LevelUpBtn());
}

Handle<ui::UniversalButton> BaseBuildingUIContent::GetMainUpgradeButton() const {
    return At(_upgradePanel->Slots(), 0)->LevelUpBtn();
}

Handle<ui::UniversalButton> BaseBuildingUIContent::GetAssignWorkerButton() const {
    throw InvalidOperationError("{} takes no workers", Required(_building).Name());
}

void BuildingUIContent::Initialize(std::shared_ptr<BuildingViewModel> building) {
    BaseBuildingUIContent::Initialize(std::move(building));

    const bool isWatchtower = _building->Type() == BuildingType::Watchtower;
    _productionRoot->SetActive(!isWatchtower);
    _managementRoot->SetActive(!isWatchtower);

    // The panels are initialized for a watchtower as well, though both roots are hidden.
    _mainProcessPanel->Initialize(_building);
    _buffsPanel->Initialize(_building);
    _assignCitizensPanel->Initialize(_building);
    _overtimeWorkPanel->Initialize(_building);
    _outpostPanel->Initialize(_building);
    _dwellersPanel->Initialize(_building);
}

void BuildingUIContent::CleanUp() {
    BaseBuildingUIContent::CleanUp();
    _mainProcessPanel->CleanUp();
    _buffsPanel->CleanUp();
    _assignCitizensPanel->CleanUp();
    _overtimeWorkPanel->CleanUp();
    _dwellersPanel->CleanUp();
}

Handle<ui::UniversalButton> BuildingUIContent::GetAssignWorkerButton() const {
    return _assignCitizensPanel->AssignCitizenButton();
}

void TrainBuildingUIContent::Initialize(std::shared_ptr<BuildingViewModel> building) {
    BaseBuildingUIContent::Initialize(std::move(building));
    _trainPanel->Initialize(_building);
    // Relies on BuildingUI creating this content only for buildings of the train type.
    _trainLevelUpPanel->Initialize(CheckedCast<TrainViewModel>(*_building));
}

void TrainBuildingUIContent::CleanUp() {
    BaseBuildingUIContent::CleanUp();
    _trainPanel->CleanUp();
}

} // namespace ember::city
