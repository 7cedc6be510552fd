/*
 * Registers the component types of the building and construction screens in one place, from the
 * two sheets down to their slots.
 */
#include "base/TypeOf.h"
#include "city/CityTypes.h"
#include "city/screens/building/BuildingUI.h"
#include "city/screens/building/BuildingUIContent.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/screens/building/LevelUpPanels.h"
#include "city/screens/building/ManagementPanels.h"
#include "city/screens/building/ProcessParamViews.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/screens/building/TooltipView.h"
#include "city/screens/building/TrainPanels.h"
#include "city/screens/building/UpgradePanel.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/TooltipAnimator.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

// The shared bases BuildingPanel, BuildingSheet and BaseBuildingUIContent are not in the lists,
// only heirs of theirs. The panel headers merely forward-declare several widget and engine
// classes, such as Image, Slider and UniversalButton, so the headers of those are included above
// to make them complete here.
void RegisterBuildingScreenTypes() {
    RegisterTypes<BuildingUI, BuildingUIContent, TrainBuildingUIContent, BuildingHeaderPanel, BuildingLevelPanel>();
    RegisterTypes<ConstructionUI, ConstructionNotStartedState, ConstructionInProgressState, ProduceResourcesPanel>();
    RegisterTypes<LevelUpPanel, UpgradePanel, UpgradePanelSlot, BuffMoveSpeedDelta>();
    RegisterTypes<MainProcessPanel, MainProcessCostSlot, CityProcessParamParamDelta>();
    RegisterTypes<AssignCitizensPanel, DwellersPanel, BuildingDwellerSlot, BuffsPanel, OvertimeWorkPanel>();
    RegisterTypes<OutpostBuildingPanel, TrainPanel, BurnCostSlotView, TrainLevelUpPanel>();
    RegisterTypes<TrainLevelUpInfoUI, TrainUnlockBuildingSlot, CityResourceSlot, IconSlot, TooltipView>();
}

} // namespace ember::city
