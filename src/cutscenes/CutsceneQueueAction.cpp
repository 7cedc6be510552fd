/*
 * Runs one cutscene from staging to cleanup. DoExecute announces the start and awaits PlaySteps,
 * which hides the city's screens, opens the cutscene screen, loads an extra scene if asked and
 * walks the configured steps, which call back into this action. When that ends, FinishCutscene
 * undoes the staging from the fields that recorded it. Two cancellations are kept apart: the
 * queue's token ends the whole run, while _skipSource ends only the advisor action in progress.
 */
#include "cutscenes/CutsceneQueueAction.h"

#include "adventure/AdventureManager.h"
#include "advisor/AdvisorManager.h"
#include "base/Log.h"
#include "city/economy/CitiesState.h"
#include "city/effects/CitySoundController.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/main/CityMainUI.h"
#include "city/view/CameraController.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneController.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutsceneManager.h"
#include "cutscenes/CutsceneUI.h"
#include "dialogues/DialogueManager.h"
#include "dialogues/DialogueUI.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/SceneManager.h"
#include "foundation/Awaiters.h"
#include "session/AssetHelper.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "sound/SoundManager.h"
#include "ui/UiEvents.h"
#include "ui/UiManager.h"

namespace ember::cutscenes {
namespace {

using session::GameSession;

// An absent manager gives an empty handle, so callers need only test the result.
Handle<city::CityCore> RootOf(const std::string& cityId) {
    return GameSession::HasManager<city::CityCoresManager>()
               ? GameSession::GetManager<city::CityCoresManager>().TryGet(cityId)
               : nullptr;
}

Handle<city::CameraController> CameraOf(const std::string& cityId) {
    const Handle<city::CityCore> core = RootOf(cityId);
    return core ? core->GetCamera() : nullptr;
}

} // namespace

// Evaluated afresh for each step, so the gate can open or close midway through a cutscene as the
// game state changes.
bool CutsceneQueueAction::GateOpen() const {
    if (!_run.requirements || _run.requirements->empty())
        return true;
    const auto& checker = GameSession::GetManager<session::RequirementCheckerManager>();
    return std::ranges::all_of(*_run.requirements,
                               [&](const auto& requirement) { return checker.Check(requirement.get()); });
}

// The id is taken once, so staging and cleanup look up the same city even if the player's current
// one has changed meanwhile.
CutsceneQueueAction::CutsceneQueueAction(const CutsceneConfig* cutsceneConfig)
    : _cutsceneConfig(cutsceneConfig),
      _cityId(GameSession::HasPlayerProgress() ? GameSession::GetPlayerProgress().CitiesState.CurrentCityId()
                                               : std::string()) {}

CutsceneQueueAction::~CutsceneQueueAction() = default;

// Looks the main screen up anew, as AfterExecute does, so neither depends on a screen that may
// have closed in between.
void CutsceneQueueAction::BeforeExecute() {
    if (const auto main = GameSession::GetUiManager().TryGetUi<city::CityMainUI>())
        main->SetNotificationsVisible(false);
}

void CutsceneQueueAction::AfterExecute() {
    if (const auto main = GameSession::GetUiManager().TryGetUi<city::CityMainUI>())
        main->SetNotificationsVisible(true);
}

// Restores the game at once, without waiting for the suspended coroutine to notice. When that
// unwinds, its own call to FinishCutscene finds the work done.
void CutsceneQueueAction::HandleCancelWhileExecute() {
    FinishCutscene();
}

// Called after awaits, because one may complete normally although the queue has cancelled
// meanwhile. Going on then would change things that FinishCutscene has already put back.
void CutsceneQueueAction::CheckCancelled() const {
    Cancellation().ThrowIfCancellationRequested();
}

Task<> CutsceneQueueAction::RunAdvisor(std::shared_ptr<advisor::AdvisorActionBase> action) {
    // The skip button ends the advisor's step early; leaving the city ends the run.
    const CancellationSource either = CancellationSource::Linked({Cancellation(), _skipSource.Token()});
    try {
        co_await GameSession::GetManager<advisor::AdvisorManager>().Execute(std::move(action), either.Token());
    } catch (const CancelledError&) {
        // Either token may have caused this. If it was the queue's, this throws again and ends the
        // run; if it was the skip button, the step simply counts as over and the loop goes on.
        CheckCancelled();
    }
}

Task<> CutsceneQueueAction::DoExecute() {
    if (!_cutsceneConfig) {
        Log::Error("Empty cutscene");
        co_return;
    }
    // FinishCutscene acts only while _finished is false, and the finished event reports
    // _wasSkipped, so both are reset before anything can fail.
    _finished = false;
    _wasSkipped = false;
    GlobalEventManager::Publish(CutsceneStartedEvent{_cutsceneConfig});
    try {
        // A new Run has no requirements, so the steps before the first requirements step are not
        // gated.
        _run = {};
        co_await PlaySteps();
    } catch (const CancelledError&) {
        // The queue has let go and finished the cutscene already; nothing more of this run may happen, and a screen
        // that it made meanwhile goes too.
        FinishCutscene();
        if (_cutsceneUi)
            _cutsceneUi->CloseUI();
        if (_dialogueUi)
            _dialogueUi->CloseUI();
        throw;
    } catch (...) {
        // Any failure other than a cancellation is logged and goes no further, so the cleanup
        // below still runs and the queue's turn ends normally.
        Log::Exception();
    }
    FinishCutscene();
}

Task<> CutsceneQueueAction::PlaySteps() {
    Run& run = _run;
    const CancellationToken token = Cancellation();
    ui::UiManager& screens = GameSession::GetUiManager();
    const CutsceneConfig& config = *_cutsceneConfig;

    if (config.WaitForCloseAllUi() && !screens.IsNoOpenedUI())
        co_await WaitUntil({this, [&screens] { return screens.IsNoOpenedUI(); }}, token);
    CheckCancelled();

    _cityMainUi = screens.TryGetUi<city::CityMainUI>();
    if (_cityMainUi && config.HideMainUi())
        _cityMainUi->GetCanvas()->SetEnabled(false);
    // _landCanvas is filled only when the config hides the main UI; otherwise it stays empty and
    // cleanup leaves the land alone.
    if (const Handle<city::CityCore> core = CityRoot(); core && config.HideMainUi())
        if ((_landCanvas = core->LandCanvas()))
            _landCanvas->SetEnabled(false);

    // Must exist before the first step, since the skip sections use the model without testing it.
    _uiModel = std::make_shared<CutsceneUIModel>();
    _cutsceneUi = co_await screens.GetOrCreateUiAsync<CutsceneUI>(_uiModel, token);
    if (_cutsceneUi && config.IsDedicatedCutscene())
        _cutsceneUi->Hide();

    if (config.HasCustomEnvironment() && config.LoadEnvironmentAdditive()) {
        _additiveScene =
            co_await session::AssetHelper::LoadSceneAsync(config.CustomEnvironment().Key(), LoadMode::Additive, token);
        CheckCancelled();
    }

    // Looked up after the additive load, so that a controller brought by the loaded scene can be
    // found.
    run.controller = Scenes().FindComponent<CutsceneController>();
    CutsceneManager& manager = GameSession::GetManager<CutsceneManager>();
    manager.SetHiddenTags(&config.HideTags());

    if (const Handle<city::CityCore> core = CityRoot()) {
        // Heroes sent out before stand where they are, and the way shown to them goes.
        if (adventure::AdventureManager* adventure = adventure::AdventureManager::Of(_cityId))
            adventure->Context().CancelTasksAndPath();
        if (const Handle<city::CameraController> camera = core->GetCamera()) {
            camera->IncrementFreeZoom();
            // Remembered so that FinishCutscene matches this increment with one decrement, and
            // makes none when there was no camera here.
            _freeZoomActivated = true;
        }
    }

    _skip = false;
    _skipSource = CancellationSource();
    // With the steps skip begin, focus, pause, skip end, sound, a press during the focus ends it
    // early, the pause gets PlaySkipped, and the sound plays in full because skip end has cleared
    // _skip.
    for (const auto& step : config.Steps()) {
        // Mark comes before the gate and the skip test, so a requirements step is judged by its
        // own new list, and a skip section can end while steps are being skipped. A closed gate
        // then passes over the step without even PlaySkipped.
        step->Mark(*this);
        if (!GateOpen())
            continue;
        if (_skip) {
            step->PlaySkipped(*this);
            continue;
        }
        co_await step->Play(*this);
        CheckCancelled();
        if (run.stopped)
            break;
    }

    // A skip section that reached its end has cleared _skip, so a press inside it does not count
    // here. Only a skip still in force, or one of the scene itself, does.
    _wasSkipped = _skip || (run.controller && run.controller->Skipped());
    if (run.controller) {
        const Handle<CutsceneController> controller = run.controller;
        co_await WaitUntil({this, [controller] { return !controller || controller->IsCutsceneCompleted(); }}, token);
        CheckCancelled();
    }
    // Taking the handle out of the field keeps FinishCutscene from unloading the same scene again.
    if (const Handle<Scene> scene = std::exchange(_additiveScene, nullptr))
        Scenes().Unload(scene);
}

// The id comes by value so that the coroutine owns it while suspended; a reference to the caller's
// string could dangle by then.
Task<> CutsceneQueueAction::WaitForBarrier(std::string id) {
    const Handle<CutsceneController> controller = _run.controller;
    // A barrier that counts as complete already, or is never to hold, ends the wait too.
    co_await WaitUntil({this,
                        [controller, id] {
                            return !controller || controller->IsInTimelineBarrier(id) ||
                                   controller->IsTimelineBarrierComplete(id);
                        }},
                       Cancellation());
    CheckCancelled();
    // A missing controller stops the run just as a skipped scene does, which lets PassBarrier use
    // the controller whenever stopped is false.
    _run.stopped = !controller || controller->Skipped();
}

Task<> CutsceneQueueAction::PassBarrier(std::string id) {
    co_await WaitForBarrier(id);
    if (!_run.stopped)
        _run.controller->CompleteTimelineBarrier(id);
}

// _dialogueUi is filled only while the step is open, so that a cancelled run can close the screen
// and a completed step leaves nothing to close.
Task<> CutsceneQueueAction::ShowDialogue(const dialogues::Dialogue* dialogue) {
    _dialogueUi = co_await GameSession::GetManager<dialogues::DialogueManager>().Show(dialogue);
    CheckCancelled();
    // The step ends when a dialogue screen closes, whichever one it is.
    EventAwaiter<ui::UIClosedEvent> closed(
        {this, [](const ui::UIClosedEvent& event) { return dynamic_cast<dialogues::DialogueUI*>(event.Ui); }});
    co_await closed.Wait(Cancellation());
    closed.Dispose();
    _dialogueUi = nullptr;
}

Task<> CutsceneQueueAction::Pause(double seconds) {
    co_await Delay(static_cast<float>(seconds), Cancellation());
}

// The flag is not a count: several music steps in one cutscene lead to a single restart of the
// ambience.
void CutsceneQueueAction::StopCityAmbient() {
    _cityAmbientStopped = true;
    if (const Handle<city::CityCore> core = CityRoot())
        core->SoundController().StopAmbient();
}

// A second begin inside an open section changes nothing. Setting the action raises the model's
// Changed event, which makes the screen show the button.
void CutsceneQueueAction::BeginSkipSection() {
    if (!_uiModel->SkipAction())
        _uiModel->SetSkipAction(Bind<&CutsceneQueueAction::Skip>(this));
}

void CutsceneQueueAction::EndSkipSection() {
    if (!_uiModel->SkipAction())
        return;
    _skip = false;
    _uiModel->SetSkipAction({});
    // A cancelled source stays cancelled, so without a new one each later advisor step would end
    // as soon as it began.
    _skipSource = CancellationSource();
}

// Replaces the earlier list instead of adding to it. Only the pointer is kept, so the list must
// outlive the steps.
void CutsceneQueueAction::SetRequirements(const std::vector<std::unique_ptr<session::IRequirement>>* requirements) {
    _run.requirements = requirements;
}

Handle<city::CityCore> CutsceneQueueAction::CityRoot() const {
    return RootOf(_cityId);
}

Handle<city::CameraController> CutsceneQueueAction::CityCamera() const {
    return CameraOf(_cityId);
}

// The flag turns the following steps to PlaySkipped, and the cancel ends an advisor action now
// playing. A dialogue or a pause listens only to the queue's token, so it runs to its own end
// first.
void CutsceneQueueAction::Skip() {
    _skip = true;
    _skipSource.Cancel();
}

float CutsceneQueueAction::GetZoomValue(const std::string& cityId, const CutsceneFocusStepConfigBase& step) {
    const Handle<city::CameraController> camera = CameraOf(cityId);
    if (!camera)
        return 0;
    // Near is the camera's lower limit and far its upper one, so a larger value means further out.
    // A custom value is returned as configured, without being held to those limits.
    switch (step.Zoom()) {
    case CutsceneCameraZoomTypes::ZoomNear: return camera->MinZoomWithPadding();
    case CutsceneCameraZoomTypes::ZoomFar: return camera->MaxZoomWithPadding();
    case CutsceneCameraZoomTypes::ZoomCustom: return step.CustomValue();
    default: return camera->AvgZoom();
    }
}

void CutsceneQueueAction::FinishCutscene() {
    // Tests and sets the flag in one step, so when a cancel and the unwinding coroutine both call
    // this, the second call returns and the finished event goes out once.
    if (std::exchange(_finished, true))
        return;
    if (_cityMainUi && _cutsceneConfig->HideMainUi()) {
        if (const Handle<Canvas> canvas = _cityMainUi->GetCanvas(); canvas && !canvas->IsEnabled())
            canvas->SetEnabled(true);
    }
    if (const Handle<Canvas> land = std::exchange(_landCanvas, {}))
        land->SetEnabled(true);
    // Looked up again, since the city may have been unloaded during the cutscene.
    if (const Handle<city::CityCore> core = CityRoot()) {
        if (_freeZoomActivated && core->GetCamera())
            core->GetCamera()->DecrementFreeZoom();
        if (_cityAmbientStopped)
            core->SoundController().StartAmbient();
    }
    sound::SoundManager::Instance().TempStopAllMusic();
    GameSession::GetManager<CutsceneManager>().SetHiddenTags(nullptr);
    if (_uiModel)
        _uiModel->SetSkipAction({});
    if (_cutsceneUi)
        _cutsceneUi->CloseUI();
    if (_dialogueUi)
        _dialogueUi->CloseUI();
    // Still set only when the run ended before PlaySteps reached its own unload.
    if (const Handle<Scene> scene = std::exchange(_additiveScene, nullptr))
        Scenes().Unload(scene);
    // Comes last, so that listeners find the screens and the camera already restored.
    GlobalEventManager::Publish(CutsceneFinishedEvent{_cutsceneConfig, _wasSkipped});
}

} // namespace ember::cutscenes
