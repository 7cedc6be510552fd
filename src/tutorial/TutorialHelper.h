#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "base/Task.h"

#include <span>
#include <string>
#include <string_view>

namespace ember::city {
class CityCore;
enum class PivotType;
} // namespace ember::city
namespace ember::adventure {
class IEntity;
enum class MarkerType : int32_t;
} // namespace ember::adventure

namespace ember::inline engine {
class SceneObject;
}

// What the tutorial's scripts do again and again: an arrow over a building, a pulsing frame over a control, and waiting
// for a cutscene's end.
namespace ember::tutorial {

enum class HighlightFrameType { Light = 0, Dark = 1 };

namespace TutorialHelper {

// The loaded city that the tutorials play in; none before it is loaded or after it is left.
Handle<city::CityCore> FirstCity();

// The first entity of the tag on the land round the loaded city; none without a city or without its land.
adventure::IEntity* FirstTagged(std::string_view tag);

// Just over the building's widgets, so that its count or its Build and price stay in sight; over the building's first
// pivot of that type while it has none. Kept under the building's id; `dontHide` keeps it until it is hidden,
// else it goes after the markers' usual time. A second call for one building only restarts a passing arrow's time.
// Nothing happens without a city and the land round it.
void ShowBuildingArrow(const std::string& buildingId, bool dontHide, city::PivotType pivotType,
                       adventure::MarkerType markerType);
// Nothing happens for a key without an arrow.
void HideWorldTutorialArrow(const std::string& arrowId);

// Each removes the highlight already shown, whoever put it up (an advisor's, say): there is one at a time. The frame
// pulses for three seconds every eight, until `HideUIElementHighlight`.
void HighlightUIElement(const Handle<SceneObject>& uiElement, HighlightFrameType frameType = HighlightFrameType::Light);
void HighlightUIElements(std::span<const Handle<SceneObject>> uiElements,
                         HighlightFrameType frameType = HighlightFrameType::Light);
void HideUIElementHighlight();

// Ends once no cutscene plays, also after a chain of them; at once when none does.
Task<> TryWaitForCutsceneFinished(CancellationToken token = {});

} // namespace TutorialHelper
} // namespace ember::tutorial
