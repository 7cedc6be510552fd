#pragma once

#include "base/Task.h"
#include "foundation/GlobalEventManager.h"

#include <string>

namespace ember::session {

// What the game is busy with as a whole: loading, a city, a cutscene, the global map. Owned by the state machine.
// A state is on the bus from the start of its entry to the start of its exit, and gets frames only while `Entered`.
class GameStateBase : public Object, public GlobalEventSubscriber {
public:
    enum class StateStatus { Entering, Entered, Exiting, Exited };

    StateStatus Status() const { return _status; }
    std::string GetShortName() const;

    // `from` is null for the first state.
    Task<> Enter(std::shared_ptr<GameStateBase> from);
    Task<> Exit();

    virtual void OnPaused(bool /*paused*/) {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

    // What the next state must run once its curtain hides the screen, to release what this one still shows.
    virtual Action GetDisposableUnderCurtain() { return {}; }

    // True for a city that is being played, which a city's cutscene is not.
    virtual bool IsCity() const { return false; }

protected:
    virtual Task<> OnEnter(std::shared_ptr<GameStateBase> from) = 0;
    virtual Task<> OnExit() = 0;

    // Passes the outcome on, and publishes a failure as well.
    static Task<> AnnounceFailureOf(Task<> loading);

private:
    StateStatus _status = StateStatus::Entering;
};

// A state could not be entered, and the game can go no further.
struct GameLoadingFailedEvent {
    std::string Reason;
};

struct OnGameStateEnterStartedEvent {
    GameStateBase* GameState;
    GameStateBase* FromState;
};

struct OnGameStateEnterFinishedEvent {
    GameStateBase* GameState;
    GameStateBase* FromState;
};

struct OnGameStateExitStartedEvent {
    GameStateBase* GameState;
};

struct OnGameStateExitFinishedEvent {
    GameStateBase* GameState;
};

} // namespace ember::session
