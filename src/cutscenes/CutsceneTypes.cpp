/*
 * Registers the cutscene types in one call, grouped as configs, step kinds, scene components with
 * the cutscene screen, and timeline tracks.
 */
#include "cutscenes/CutsceneTypes.h"

#include "base/TypeOf.h"
#include "city/config/BuildingConfig.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneController.h"
#include "cutscenes/CutsceneHidingObject.h"
#include "cutscenes/CutsceneTracks.h"
#include "cutscenes/CutsceneUI.h"
#include "dialogues/Dialogue.h"
#include "engine/animation/WaypointPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineDirector.h"
#include "rendering/SceneLightSettings.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::cutscenes {

void RegisterCutsceneTypes() {
    RegisterTypes<CutsceneConfig, CityCutscenesConfig>();
    // Lists the concrete kinds of step. Their bases, CutsceneStepConfigBase and
    // CutsceneFocusStepConfigBase, are left out.
    RegisterTypes<StepConfigCheckRequirements, StepConfigContinueTimeline, StepConfigWaitTimeline,
                  StepConfigWaitAndContinueTimeline, StepConfigDialogue, StepConfigPause, StepConfigFocusOnPosition,
                  StepConfigFocusOnBuilding, StepConfigFocusOnAdventure, StepConfigFocusOnMarker,
                  StepConfigHighlightAdventure, StepConfigMusic, StepConfigStopMusic, StepConfigSound,
                  StepConfigStopSound, StepConfigShakeCamera, StepConfigStopShakingCamera,
                  StepConfigQuestDeferredAction, StepConfigSkipBegin, StepConfigSkipEnd>();
    RegisterTypes<CutsceneController, CutsceneLookAtMarker, CutsceneMovingObject, CutsceneAdventurePreview,
                  CutsceneAdventureFinalPreview, CutsceneHidingObject, CutsceneUI>();
    // Only the tracks are listed. Their clip types, TimelineBarrierClip and TimelineSoundsClip,
    // are held by value inside each track's _clips and described there.
    RegisterTypes<TimelineBarrierTrack, TimelineSoundsTrack>();
}

} // namespace ember::cutscenes
