/*
 * Registers the component classes of the city's popups, both the windows and the rows inside them,
 * in a single call. The engine and widget headers are included because the popup headers only
 * forward-declare several types that their handles point to.
 */
#include "base/TypeOf.h"
#include "city/CityTypes.h"
#include "city/screens/popups/BadPerformanceUI.h"
#include "city/screens/popups/FadingPopups.h"
#include "city/screens/popups/InventoryUI.h"
#include "city/screens/popups/OfflineReportUI.h"
#include "city/screens/popups/RewardsUI.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void RegisterPopupTypes() {
    RegisterTypes<OfflineReportUI, OfflineReportResourceUI, InventoryUI, InventoryResourceItem>();
    RegisterTypes<BadPerformanceUI, FreeEnergyUI, LocationGoalUI, InfoPopupUI, RewardsUI, RewardItemView>();
}

} // namespace ember::city
