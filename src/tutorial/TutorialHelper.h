#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "base/Task.h"

#include <span>

namespace ember::inline engine {
class SceneObject;
}

// What the tutorial's scripts do again and again: a pulsing frame over a control, and waiting for a cutscene's end.
namespace ember::tutorial {

enum class HighlightFrameType { Light = 0, Dark = 1 };

namespace TutorialHelper {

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
