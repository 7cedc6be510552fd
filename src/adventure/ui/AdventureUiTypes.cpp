/*
 * Registers the component types of the interface over the map, one call for each family: tooltips,
 * the targets that tie interface elements to the world, markers and arrows, notifications, and the
 * blocker screen with its slots. It keeps no state, and no call uses a result of another.
 */
#include "adventure/ui/AdventureUiTypes.h"

#include "adventure/ui/markers/WorldMarkers.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "adventure/ui/tooltips/HomelessTooltip.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "adventure/ui/world/UIComponent.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/TypeOf.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/StateViews.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::adventure {

void RegisterAdventureUiTypes() {
    RegisterTypes<UIComponent, WorldTooltip, BlockerTooltip, GeneratorTooltip, PriceTooltip, SimpleTooltip,
                  HomelessTooltip>();
    RegisterTypes<WorldAttachTarget, TooltipWorldAttachTarget, TransformWorldAttachTarget,
                  WorldAttachTargetDestroyTrigger>();
    // The attach targets for markers and arrows are listed here with the things they belong to,
    // not with the general targets above.
    RegisterTypes<WorldMarker, ArrowPointer, WorldArrow, MarkerWorldAttachTarget, ArrowWorldAttachTarget>();
    RegisterTypes<Notification>();
    RegisterTypes<BlockerUI, BlockerUISlot>();
}

} // namespace ember::adventure
