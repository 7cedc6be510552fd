#include "cutscenes/CutsceneQueueAction.h"

#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "advisor/AdvisorManager.h"
#include "base/Log.h"
#include "city/config/BuildingConfig.h"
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
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/Awaiters.h"
#include "quests/QuestsModel.h"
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

Handle<city::CityCore> CityRoot(const std::string& cityId) {
    return GameSession::HasManager<city::CityCoresManager>()
               ? GameSession::GetManager<city::CityCoresManager>().TryGet(cityId)
               : nullptr;
}

Handle<city::CameraController> CityCamera(const std::string& cityId) {
    const Handle<city::CityCore> core = CityRoot(cityId);
    return core ? core->GetCamera() : nullptr;
}

bool IsBarrierCompleting(const CutsceneStepConfigBase& step) {
    return dynamic_cast<const StepConfigContinueTimeline*>(&step) ||
           dynamic_cast<const StepConfigWaitAndContinueTimeline*>(&step);
}

} // namespace

bool CutsceneQueueAction::GateOpen() const {
    if (!_run.requirements || _run.requirements->empty())
        return true;
    const auto& checker = GameSession::GetManager<session::RequirementCheckerManager>();
    return std::ranges::all_of(*_run.requirements,
                               [&](const auto& requirement) { return checker.Check(requirement.get()); });
}

CutsceneQueueAction::CutsceneQueueAction(const CutsceneConfig* cutsceneConfig)
    : _cutsceneConfig(cutsceneConfig),
      _cityId(GameSession::HasPlayerProgress() ? GameSession::GetPlayerProgress().CitiesState.CurrentCityId()
                                               : std::string()) {}

CutsceneQueueAction::~CutsceneQueueAction() = default;

void CutsceneQueueAction::BeforeExecute() {
    if (const auto main = GameSession::GetUiManager().TryGetUi<city::CityMainUI>())
        main->SetNotificationsVisible(false);
}

void CutsceneQueueAction::AfterExecute() {
    if (const auto main = GameSession::GetUiManager().TryGetUi<city::CityMainUI>())
        main->SetNotificationsVisible(true);
}

void CutsceneQueueAction::HandleCancelWhileExecute() {
    FinishCutscene();
}

void CutsceneQueueAction::CheckCancelled() const {
    Cancellation().ThrowIfCancellationRequested();
}

Task<> CutsceneQueueAction::RunAdvisor(std::shared_ptr<advisor::AdvisorActionBase> action) {
    // The skip button ends the advisor's step early; leaving the city ends the run.
    const CancellationSource either = CancellationSource::Linked({Cancellation(), _skipSource.Token()});
    try {
        co_await GameSession::GetManager<advisor::AdvisorManager>().Execute(std::move(action), either.Token());
    } catch (const CancelledError&) {
        CheckCancelled();
    }
}

Task<> CutsceneQueueAction::DoExecute() {
    if (!_cutsceneConfig) {
        Log::Error("Empty cutscene");
        co_return;
    }
    _finished = false;
    _wasSkipped = false;
    GlobalEventManager::Publish(CutsceneStartedEvent{_cutsceneConfig});
    try {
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
    if (const Handle<city::CityCore> core = CityRoot(_cityId); core && config.HideMainUi())
        if ((_landCanvas = core->LandCanvas()))
            _landCanvas->SetEnabled(false);

    _uiModel = std::make_shared<CutsceneUIModel>();
    _cutsceneUi = co_await screens.GetOrCreateUiAsync<CutsceneUI>(_uiModel, token);
    if (_cutsceneUi && config.IsDedicatedCutscene())
        _cutsceneUi->Hide();

    if (config.HasCustomEnvironment() && config.LoadEnvironmentAdditive()) {
        _additiveScene =
            co_await session::AssetHelper::LoadSceneAsync(config.CustomEnvironment().Key(), LoadMode::Additive, token);
        CheckCancelled();
    }

    run.controller = Scenes().FindComponent<CutsceneController>();
    CutsceneManager& manager = GameSession::GetManager<CutsceneManager>();
    manager.SetHiddenTags(&config.HideTags());

    if (const Handle<city::CameraController> camera = CityCamera(_cityId)) {
        camera->IncrementFreeZoom();
        _freeZoomActivated = true;
    }

    _skip = false;
    _skipSource = CancellationSource();
    for (const auto& step : config.Steps()) {
        if (dynamic_cast<const StepConfigSkipBegin*>(step.get()) && !_uiModel->SkipAction()) {
            _uiModel->SetSkipAction(Bind<&CutsceneQueueAction::Skip>(this));
        } else if (dynamic_cast<const StepConfigSkipEnd*>(step.get()) && _uiModel->SkipAction()) {
            _skip = false;
            _uiModel->SetSkipAction({});
            _skipSource = CancellationSource();
        } else if (const auto* check = dynamic_cast<const StepConfigCheckRequirements*>(step.get())) {
            run.requirements = &check->Requirements();
        }
        if (!GateOpen())
            continue;
        if (_skip) {
            // A skipped step that completes a barrier still completes it, or the timeline would wait for ever.
            if (run.controller && IsBarrierCompleting(*step))
                run.controller->CompleteTimelineBarrier(static_cast<const TimelineStepConfig&>(*step).Id());
            continue;
        }
        co_await PlayStep(step.get());
        CheckCancelled();
        if (run.stopped)
            break;
    }

    _wasSkipped = _skip || (run.controller && run.controller->Skipped());
    if (run.controller) {
        const Handle<CutsceneController> controller = run.controller;
        co_await WaitUntil({this, [controller] { return !controller || controller->IsCutsceneCompleted(); }}, token);
        CheckCancelled();
    }
    if (const Handle<Scene> scene = std::exchange(_additiveScene, nullptr))
        Scenes().Unload(scene);
}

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
    _run.stopped = !controller || controller->Skipped();
}

Task<> CutsceneQueueAction::PlayStep(const CutsceneStepConfigBase* stepConfig) {
    const CutsceneStepConfigBase& step = *stepConfig;
    Run& run = _run;
    const CancellationToken token = Cancellation();
    const Handle<city::CityCore> core = CityRoot(_cityId);
    const Handle<city::CameraController> camera = core ? core->GetCamera() : nullptr;
    sound::SoundManager& sounds = sound::SoundManager::Instance();

    if (const auto* wait = dynamic_cast<const StepConfigWaitTimeline*>(&step)) {
        if (run.controller)
            co_await WaitForBarrier(wait->Id());
    } else if (const auto* pass = dynamic_cast<const StepConfigContinueTimeline*>(&step)) {
        if (run.controller)
            run.controller->CompleteTimelineBarrier(pass->Id());
    } else if (const auto* both = dynamic_cast<const StepConfigWaitAndContinueTimeline*>(&step)) {
        if (run.controller) {
            co_await WaitForBarrier(both->Id());
            if (!run.stopped)
                run.controller->CompleteTimelineBarrier(both->Id());
        }
    } else if (const auto* talk = dynamic_cast<const StepConfigDialogue*>(&step)) {
        auto& dialogues = GameSession::GetManager<dialogues::DialogueManager>();
        _dialogueUi = co_await dialogues.Show(talk->Dialogue());
        CheckCancelled();
        if (_dialogueUi) {
            const dialogues::DialogueUI* shown = _dialogueUi.Get();
            EventAwaiter<ui::UIClosedEvent> closed(
                {this, [shown](const ui::UIClosedEvent& event) { return event.Ui == shown; }});
            co_await closed.Wait(token);
            closed.Dispose();
        }
        _dialogueUi = nullptr;
    } else if (const auto* pause = dynamic_cast<const StepConfigPause*>(&step)) {
        co_await Delay(static_cast<float>(pause->Seconds()), token);
    } else if (const auto* focus = dynamic_cast<const CutsceneFocusStepConfigBase*>(&step)) {
        if (!camera)
            co_return;
        const float zoom = GetZoomValue(_cityId, *focus);
        if (const auto* place = dynamic_cast<const StepConfigFocusOnPosition*>(&step)) {
            camera->Focus(place->Position(), zoom, focus->Duration(), focus->GetEase());
        } else if (const auto* building = dynamic_cast<const StepConfigFocusOnBuilding*>(&step)) {
            core->OnBuildingFocus(Required(building->Building()).Guid(), false, zoom, focus->Duration(),
                                  focus->GetEase());
        } else if (const auto* adventure = dynamic_cast<const StepConfigFocusOnAdventure*>(&step)) {
            // The advisor's focus ends once the camera is there; the skip button ends it early.
            co_await RunAdvisor(std::make_shared<advisor::AdvisorFocusAdventureTag>(
                _cityId, std::array{adventure->GetTagSelector()}, true, true, zoom, focus->Duration(),
                focus->GetEase()));
            co_return;
        } else if (const auto* marker = dynamic_cast<const StepConfigFocusOnMarker*>(&step)) {
            Handle<CutsceneLookAtMarker> found;
            if (!GameSession::GetManager<CutsceneManager>().TryGetLookAtMarker(marker->MarkerId(), found))
                co_return;
            camera->Focus(found->Owner().Position(), zoom, focus->Duration(), focus->GetEase());
        }
        // The skip button ends the wait, not the move.
        try {
            const CancellationSource either = CancellationSource::Linked({token, _skipSource.Token()});
            co_await Delay(focus->Duration(), either.Token());
        } catch (const CancelledError&) {
            CheckCancelled();
        }
    } else if (const auto* highlight = dynamic_cast<const StepConfigHighlightAdventure*>(&step)) {
        co_await RunAdvisor(std::make_shared<advisor::AdvisorHighlightAdventureTag>(
            _cityId, highlight->GetTagSelector(), highlight->Arrow(), highlight->Highlight()));
    } else if (const auto* deferred = dynamic_cast<const StepConfigQuestDeferredAction*>(&step)) {
        // What a quest left for this moment of the story: a replay for developers leaves it alone.
        if (ApplyQuestDeferredActions() && core && core->QuestsModel())
            core->QuestsModel()->ApplyDeferredAction(deferred->DeferredActionToken());
    } else if (const auto* effect = dynamic_cast<const StepConfigSound*>(&step)) {
        if (effect->UseCustomSound())
            sounds.Play(effect->GetCustomSoundSettings());
        else
            sounds.Play(effect->SoundId());
    } else if (const auto* stop = dynamic_cast<const StepConfigStopSound*>(&step)) {
        if (!stop->UseCustomSound()) {
            if (sounds.IsPlaying(stop->SoundId()))
                SafeForget(sounds.StopFadeOut(stop->SoundId()));
        } else if (sounds.IsPlaying(stop->GetCustomSoundSettings())) {
            SafeForget(sounds.StopFadeOut(stop->GetCustomSoundSettings()));
        }
    } else if (const auto* music = dynamic_cast<const StepConfigMusic*>(&step)) {
        _cityAmbientStopped = true;
        if (core)
            core->SoundController().StopAmbient();
        SafeForget(sounds.PlayFadeIn(music->MusicId()));
    } else if (dynamic_cast<const StepConfigStopMusic*>(&step)) {
        _cityAmbientStopped = true;
        if (core)
            core->SoundController().StopAmbient();
    } else if (const auto* shake = dynamic_cast<const StepConfigShakeCamera*>(&step)) {
        if (camera)
            camera->Shake(shake->Seconds());
    } else if (dynamic_cast<const StepConfigStopShakingCamera*>(&step)) {
        if (camera)
            camera->StopShaking();
    }
    // A quest's deferred action waits for the quest book, which applies it when it next starts.
}

void CutsceneQueueAction::Skip() {
    _skip = true;
    _skipSource.Cancel();
}

float CutsceneQueueAction::GetZoomValue(const std::string& cityId, const CutsceneFocusStepConfigBase& step) {
    const Handle<city::CameraController> camera = CityCamera(cityId);
    if (!camera)
        return 0;
    switch (step.Zoom()) {
    case CutsceneCameraZoomTypes::ZoomNear: return camera->MinZoomWithPadding();
    case CutsceneCameraZoomTypes::ZoomFar: return camera->MaxZoomWithPadding();
    case CutsceneCameraZoomTypes::ZoomCustom: return step.CustomValue();
    default: return camera->AvgZoom();
    }
}

void CutsceneQueueAction::FinishCutscene() {
    if (std::exchange(_finished, true))
        return;
    if (_cityMainUi && _cutsceneConfig->HideMainUi()) {
        if (const Handle<Canvas> canvas = _cityMainUi->GetCanvas(); canvas && !canvas->IsEnabled())
            canvas->SetEnabled(true);
    }
    if (const Handle<Canvas> land = std::exchange(_landCanvas, {}))
        land->SetEnabled(true);
    if (const Handle<city::CityCore> core = CityRoot(_cityId)) {
        if (_freeZoomActivated && core->GetCamera())
            core->GetCamera()->DecrementFreeZoom();
        if (_cityAmbientStopped)
            core->SoundController().StartAmbient();
    }
    _freeZoomActivated = false;
    sound::SoundManager::Instance().TempStopAllMusic();
    GameSession::GetManager<CutsceneManager>().SetHiddenTags(nullptr);
    if (_uiModel)
        _uiModel->SetSkipAction({});
    if (_cutsceneUi)
        _cutsceneUi->CloseUI();
    if (_dialogueUi)
        _dialogueUi->CloseUI();
    if (const Handle<Scene> scene = std::exchange(_additiveScene, nullptr))
        Scenes().Unload(scene);
    GlobalEventManager::Publish(CutsceneFinishedEvent{_cutsceneConfig, _wasSkipped});
}

} // namespace ember::cutscenes
