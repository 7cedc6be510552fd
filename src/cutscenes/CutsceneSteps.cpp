/*
 * Gives each kind of step its behaviour, mostly by passing the work to the CutsceneQueueAction
 * that plays it. Mark changes the run's requirements or skip section, whether or not the step then
 * plays. Play returns a task that the run awaits before the next step, and an empty one means
 * there is nothing to wait for. PlaySkipped replaces Play after a skip, and the overrides here use
 * it to release timeline barriers. Sounds, music and camera shakes are only started, and go on
 * under later steps.
 */
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "city/config/BuildingConfig.h"
#include "city/root/CityCore.h"
#include "city/view/CameraController.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneController.h"
#include "cutscenes/CutsceneManager.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "foundation/AsyncTaskExtensions.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "sound/SoundManager.h"

#include <array>

// How each kind of step plays in the run that the step player hands it.
namespace ember::cutscenes {

namespace {

using session::GameSession;

// Does not wait for the playhead. A barrier may be completed before the timeline reaches it, and
// the barrier mixer then lets the playhead run through. Without a controller there is no timeline
// to release.
void CompleteBarrier(CutsceneQueueAction& run, const std::string& id) {
    if (const Handle<CutsceneController>& controller = run.Controller())
        controller->CompleteTimelineBarrier(id);
}

} // namespace

// Steps that act only through Mark inherit this, and the run moves straight on.
Task<> CutsceneStepConfigBase::Play(CutsceneQueueAction&) const {
    return {};
}

// Hands over the address of this step's own list, so the config has to stay alive while the
// cutscene runs.
void StepConfigCheckRequirements::Mark(CutsceneQueueAction& run) const {
    run.SetRequirements(&_requirements);
}

void StepConfigSkipBegin::Mark(CutsceneQueueAction& run) const {
    run.BeginSkipSection();
}

void StepConfigSkipEnd::Mark(CutsceneQueueAction& run) const {
    run.EndSkipSection();
}

// The controller is tested first because WaitForBarrier treats a missing one as a reason to stop
// the run. A cutscene without a timeline would otherwise lose all its remaining steps here.
Task<> StepConfigWaitTimeline::Play(CutsceneQueueAction& run) const {
    return run.Controller() ? run.WaitForBarrier(Id()) : Task<>();
}

Task<> StepConfigContinueTimeline::Play(CutsceneQueueAction& run) const {
    CompleteBarrier(run, Id());
    return {};
}

// A skipped step that completes a barrier still completes it, or the timeline would wait for ever.
void StepConfigContinueTimeline::PlaySkipped(CutsceneQueueAction& run) const {
    CompleteBarrier(run, Id());
}

// Unlike the plain continue step, this lets the timeline arrive at the barrier before releasing
// it. The controller is tested for the same reason as in the wait step.
Task<> StepConfigWaitAndContinueTimeline::Play(CutsceneQueueAction& run) const {
    return run.Controller() ? run.PassBarrier(Id()) : Task<>();
}

// Drops the wait but still releases the barrier, so the steps may run ahead of a timeline that
// later passes this point without stopping.
void StepConfigWaitAndContinueTimeline::PlaySkipped(CutsceneQueueAction& run) const {
    CompleteBarrier(run, Id());
}

Task<> StepConfigDialogue::Play(CutsceneQueueAction& run) const {
    return run.ShowDialogue(_dialogue);
}

Task<> StepConfigPause::Play(CutsceneQueueAction& run) const {
    return run.Pause(_seconds);
}

// Shared by the focus steps: the zoom is worked out here, and the subclass's MakeFocus builds the
// advisor action from it. A null action means there is nothing to look at, and the step is over at
// once instead of failing.
Task<> CutsceneFocusStepConfigBase::Play(CutsceneQueueAction& run) const {
    const auto focus = MakeFocus(run, CutsceneQueueAction::GetZoomValue(run.CityId(), *this));
    return focus ? run.RunAdvisor(focus) : Task<>();
}

// The zoom arrives already in the camera's units, so the MakeFocus overrides pass it on unchanged.
std::shared_ptr<advisor::AdvisorActionBase> StepConfigFocusOnPosition::MakeFocus(const CutsceneQueueAction& run,
                                                                                 float zoom) const {
    return std::make_shared<advisor::AdvisorFocusPosition>(run.CityId(), _position, zoom, Duration(), GetEase());
}

std::shared_ptr<advisor::AdvisorActionBase> StepConfigFocusOnBuilding::MakeFocus(const CutsceneQueueAction& run,
                                                                                 float zoom) const {
    return std::make_shared<advisor::AdvisorFocusBuilding>(run.CityId(), _building, false, zoom, Duration(), GetEase(),
                                                           false);
}

// A marker that no scene has registered gives nothing to look at.
std::shared_ptr<advisor::AdvisorActionBase> StepConfigFocusOnMarker::MakeFocus(const CutsceneQueueAction& run,
                                                                               float zoom) const {
    Handle<CutsceneLookAtMarker> found;
    if (!GameSession::GetManager<CutsceneManager>().TryGetLookAtMarker(_markerId, found))
        return nullptr;
    // The position is read as the step starts, so a marker that has moved since the scene loaded
    // is found where it stands now.
    return std::make_shared<advisor::AdvisorFocusPosition>(run.CityId(), found->Owner().Position(), zoom, Duration(),
                                                           GetEase());
}

std::shared_ptr<advisor::AdvisorActionBase> StepConfigFocusOnAdventure::MakeFocus(const CutsceneQueueAction& run,
                                                                                  float zoom) const {
    return std::make_shared<advisor::AdvisorFocusAdventureTag>(run.CityId(), std::array{_tagSelector}, true, true, zoom,
                                                               Duration(), GetEase(), false);
}

// Goes through RunAdvisor like the focus steps, so the run waits for the highlight and the skip
// button can end it early.
Task<> StepConfigHighlightAdventure::Play(CutsceneQueueAction& run) const {
    return run.RunAdvisor(
        std::make_shared<advisor::AdvisorHighlightAdventureTag>(run.CityId(), _tagSelector, _arrow, _highlight));
}

// What a quest left for this moment of the story: a replay for developers leaves it alone. Without the quest book,
// it waits for the book, which applies it when it next starts.
Task<> StepConfigQuestDeferredAction::Play(CutsceneQueueAction& run) const {
    const Handle<city::CityCore> core = run.CityRoot();
    // The quest book is reached through the loaded city, so with no city the step does nothing.
    if (run.ApplyQuestDeferredActions() && core && core->QuestsModel())
        core->QuestsModel()->ApplyDeferredAction(_deferredActionToken);
    return {};
}

// Custom settings, when in use, take the place of the sound id. StepConfigStopSound makes the same
// choice, so a stop step must be configured in the same way as the step that started the sound.
Task<> StepConfigSound::Play(CutsceneQueueAction&) const {
    sound::SoundManager& sounds = sound::SoundManager::Instance();
    if (UseCustomSound())
        sounds.Play(GetCustomSoundSettings());
    else
        sounds.Play(_soundId);
    return {};
}

// Asks whether the sound is playing first, so that no fade is started for a silent one. The fade
// is not awaited, and the next step begins while it runs.
Task<> StepConfigStopSound::Play(CutsceneQueueAction&) const {
    sound::SoundManager& sounds = sound::SoundManager::Instance();
    if (!UseCustomSound()) {
        if (sounds.IsPlaying(_soundId))
            SafeForget(sounds.StopFadeOut(_soundId));
    } else if (sounds.IsPlaying(GetCustomSoundSettings())) {
        SafeForget(sounds.StopFadeOut(GetCustomSoundSettings()));
    }
    return {};
}

// Stops the ambience through the run instead of the sound controller, because the run has to
// remember to start it again at the end. The fade-in is not awaited.
Task<> StepConfigMusic::Play(CutsceneQueueAction& run) const {
    run.StopCityAmbient();
    SafeForget(sound::SoundManager::Instance().PlayFadeIn(_musicId));
    return {};
}

Task<> StepConfigStopMusic::Play(CutsceneQueueAction& run) const {
    run.StopCityAmbient();
    return {};
}

// The step ends at once while the shake goes on, which is what lets a later
// StepConfigStopShakingCamera cut it short.
Task<> StepConfigShakeCamera::Play(CutsceneQueueAction& run) const {
    if (const Handle<city::CameraController> camera = run.CityCamera())
        camera->Shake(_seconds);
    return {};
}

Task<> StepConfigStopShakingCamera::Play(CutsceneQueueAction& run) const {
    if (const Handle<city::CameraController> camera = run.CityCamera())
        camera->StopShaking();
    return {};
}

} // namespace ember::cutscenes
