#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "session/ActionQueue.h"

#include <memory>
#include <string>
#include <vector>

namespace ember::inline engine {
class Canvas;
class Scene;
} // namespace ember::inline engine

namespace ember::city {
class CameraController;
class CityCore;
class CityMainUI;
} // namespace ember::city

namespace ember::session {
class IRequirement;
}

namespace ember::advisor {
class AdvisorActionBase;
}

namespace ember::dialogues {
class Dialogue;
class DialogueUI;
} // namespace ember::dialogues

namespace ember::cutscenes {

class CutsceneConfig;
class CutsceneController;
class CutsceneFocusStepConfigBase;
class CutsceneUI;
class CutsceneUIModel;

// Plays one cutscene as a turn of a queue, so that it never overlaps a popup or another cutscene; the city-cutscene
// state runs it outside any queue. It stages the cutscene, plays its steps and puts everything back once, however the
// run ends: at its last step, skipped, cancelled when the player leaves the city, or failing.
class CutsceneQueueAction : public session::BaseQueueAction {
public:
    // The city is the player's current one at this moment.
    explicit CutsceneQueueAction(const CutsceneConfig* cutsceneConfig);
    ~CutsceneQueueAction() override;

    session::QueueActionPriority GetPriority() const override { return session::QueueActionPriority::Cutscene; }
    // False where quest deferred-action steps must do nothing.
    virtual bool ApplyQuestDeferredActions() const { return true; }

    const CutsceneConfig* Config() const { return _cutsceneConfig; }

    // The zoom of a focus step in the camera's own units; 0 with no city loaded.
    static float GetZoomValue(const std::string& cityId, const CutsceneFocusStepConfigBase& step);

    // What the steps ask of the run that plays them.
    const std::string& CityId() const { return _cityId; }
    // Of the city that the cutscene plays over: empty with none loaded.
    Handle<city::CityCore> CityRoot() const;
    Handle<city::CameraController> CityCamera() const;
    // The scene's; empty when it has none, and then the barrier steps do nothing.
    const Handle<CutsceneController>& Controller() const { return _run.controller; }
    // Until the playhead is at the barrier, or past it. When the scene has been skipped, the steps end there.
    Task<> WaitForBarrier(std::string id);
    // Waits so, then completes the barrier, unless the scene has been skipped.
    Task<> PassBarrier(std::string id);
    // Until it has closed.
    Task<> ShowDialogue(const dialogues::Dialogue* dialogue);
    // In scaled game time.
    Task<> Pause(double seconds);
    // The skip button ends the advisor's step early.
    Task<> RunAdvisor(std::shared_ptr<advisor::AdvisorActionBase> action);
    // For the music: the city's ambience comes back when the cutscene ends.
    void StopCityAmbient();
    // The skip button shows from here on, if it does not already.
    void BeginSkipSection();
    // Hides it, and what follows plays again.
    void EndSkipSection();
    // The following steps play only while these hold; none, or an empty list, lets them all.
    void SetRequirements(const std::vector<std::unique_ptr<session::IRequirement>>* requirements);

protected:
    Task<> DoExecute() override;
    void BeforeExecute() override;
    void AfterExecute() override;
    void HandleCancelWhileExecute() override;

private:
    // What one run keeps, beyond the action's own fields.
    struct Run {
        Handle<CutsceneController> controller;
        const std::vector<std::unique_ptr<session::IRequirement>>* requirements = nullptr;
        // Set when a barrier wait found the scene skipped: the remaining steps are not played.
        bool stopped = false;
    };

    Task<> PlaySteps();
    bool GateOpen() const;
    void Skip();
    // Restores and announces the end, the first time only.
    void FinishCutscene();
    // Throws a cancellation once the queue has let go of the run.
    void CheckCancelled() const;

    const CutsceneConfig* _cutsceneConfig;
    std::string _cityId;
    Handle<CutsceneUI> _cutsceneUi;
    Handle<city::CityMainUI> _cityMainUi;
    // Hidden with the main screen, so that no marker or note of the land stands over the scene or under its bars.
    Handle<Canvas> _landCanvas;
    Handle<dialogues::DialogueUI> _dialogueUi;
    Handle<Scene> _additiveScene;
    bool _freeZoomActivated = false;
    bool _wasSkipped = false;
    bool _cityAmbientStopped = false;
    bool _finished = false;

    Run _run;
    std::shared_ptr<CutsceneUIModel> _uiModel;
    bool _skip = false;
    CancellationSource _skipSource;
};

// Runs before the ordinary cutscenes of its queue.
class QuestGoCutsceneQueueAction final : public CutsceneQueueAction {
public:
    using CutsceneQueueAction::CutsceneQueueAction;
    session::QueueActionPriority GetPriority() const override { return session::QueueActionPriority::QuestGoCutscene; }
};

// For a developer's replay, which must not apply quests' deferred actions.
class CheatCutsceneQueueAction final : public CutsceneQueueAction {
public:
    using CutsceneQueueAction::CutsceneQueueAction;
    bool ApplyQuestDeferredActions() const override { return false; }
};

} // namespace ember::cutscenes
