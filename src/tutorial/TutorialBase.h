#pragma once

#include "base/Handle.h"
#include "foundation/GlobalEventManager.h"
#include "session/ActionQueue.h"
#include "session/GameSession.h"
#include "tutorial/TutorState.h"
#include "tutorial/TutorialUIModel.h"
#include "ui/UiManager.h"

#include <memory>
#include <string_view>

namespace ember::city {
class CameraController;
class CityCore;
} // namespace ember::city
namespace ember::ui {
class UiBase;
}

namespace ember::tutorial {

class IRestriction;
class TutorialBase;

// A tutorial's script: one turn on the tutorial queue, taken before the offers that share it. Each tutorial makes one
// and queues it again at every start; the queue disposes it after each run, which does not end it.
//
// What a script takes from the player while it runs (a tap restriction, the camera, the main screen, its own window)
// goes through the calls below, and is given back however the run ends: at its end, by a failure, or by leaving the
// city, which cancels the run.
class TutorialActionBase : public session::BaseQueueAction {
public:
    explicit TutorialActionBase(std::weak_ptr<TutorialBase> tutorial) : _tutorial(std::move(tutorial)) {}

    // The owner. The manager keeps every tutorial for the session.
    TutorialBase& Tutorial() const;

    session::QueueActionPriority GetPriority() const override { return session::QueueActionPriority::Tutorial; }
    // Not yet recorded as complete, and the tutorial before it is. A script that adds conditions asks this first.
    bool CheckPrecondition() override;

protected:
    // Records the tutorial as complete and says so. A script calls it at its normal end.
    void CompleteTutor();

    // Puts the restriction in force in place of the script's previous one, if any.
    void Restrict(std::shared_ptr<IRestriction> restriction);
    void Unrestrict();
    void LockCamera(city::CameraController& camera);
    void UnlockCamera();
    // Makes the screen ignore taps on its controls.
    void LockScreen(ui::UiBase& screen);
    void UnlockScreen();
    // The script's window, closed at the end of the run unless it was closed before.
    void HoldWindow(ui::UiBase& window);
    void CloseWindow();

    // The city's camera and its main screen, taken and given back together.
    Task<> LockCity(Handle<city::CityCore> city);
    void UnlockCity();
    // Opens the script's window for its tutorial, and holds it.
    template <class T>
    Task<Handle<T>> OpenWindow();

    void BeforeExecute() override;
    void AfterExecute() override;
    // A run is cancelled when the player leaves the city, or with the session: nothing is wrong then.
    void HandleCancelWhileExecute() override {}

private:
    std::weak_ptr<TutorialBase> _tutorial;
    std::shared_ptr<IRestriction> _restriction;
    Handle<city::CameraController> _lockedCamera;
    Handle<ui::UiBase> _lockedScreen;
    Handle<ui::UiBase> _window;
};

// One tutorial: an id, a script, the tutorial that must be complete first, and two triggers that try to start it:
// entering a city, and the completion of that tutorial (of any, for one that needs none). A tutorial may listen to
// more events of its own; `Initialize` subscribes them all.
class TutorialBase : public std::enable_shared_from_this<TutorialBase>,
                     public GlobalEventSubscriber,
                     public ISubscriber<session::OnGameStateEnterFinishedEvent, TutorialCompleteEvent> {
public:
    ~TutorialBase() override = default;

    void OnEvent(const session::OnGameStateEnterFinishedEvent& event) override;
    void OnEvent(const TutorialCompleteEvent& event) override;

    // What is stored and compared everywhere; it need not be the class's name.
    virtual std::string_view ID() const = 0;

    TutorialBase* RequiredTutorial() const { return _requiredTutorial; }
    bool IsComplete() const;
    // Whether its script could run now.
    bool CanStart() const;

    // Does nothing for a tutorial that is complete.
    void Initialize(TutorialBase* requiredTutorial);
    void Dispose();
    // Queues the script, unless it is queued or running already, and says that the tutorial started.
    void TryStart();
    // Records the completion if it is not recorded yet, and announces it either way.
    void Complete();

protected:
    virtual std::shared_ptr<TutorialActionBase> CreateTutorialAction() = 0;
    virtual bool TryStartOnGameEnter() const { return true; }
    virtual bool TryStartOnTutorialComplete() const { return true; }
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}

private:
    bool TryAddTutorialAction();

    TutorialBase* _requiredTutorial = nullptr;
    std::shared_ptr<TutorialActionBase> _tutorialAction;
};

// Tries to start its tutorial on every event of the kind, whatever the event says.
template <class Event>
class TryStartOn : public EventHandler<Event> {
public:
    void OnEvent(const Event& /*event*/) final { TryStartOnEvent(); }

protected:
    virtual void TryStartOnEvent() = 0;
};

// A tutorial that also tries to start on every event of these kinds.
template <class... Events>
class TutorialStartedBy : public TutorialBase, public TryStartOn<Events>... {
protected:
    void TryStartOnEvent() final { TryStart(); }
};

template <class T>
Task<Handle<T>> TutorialActionBase::OpenWindow() {
    const Handle<T> window = co_await session::GameSession::GetUiManager().GetOrCreateUiAsync<T>(
        std::make_shared<TutorialUIModel>(std::string(Tutorial().ID())), Cancellation());
    HoldWindow(Required(window.Get()));
    co_return window;
}

} // namespace ember::tutorial
