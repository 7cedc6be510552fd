#pragma once

#include "session/GameStateBase.h"

namespace ember::session {

// Holds the current game state and switches it. Owned by the session.
// A state whose entry or exit has thrown stays current, half way, and no later switch is allowed.
class FSM : public Object {
public:
    GameStateBase* State() const { return _state.get(); }

    // Waits for the end of the frame, exits the current state and enters `state`.
    // While another switch is under way it logs an error and does nothing.
    Task<> SetState(std::shared_ptr<GameStateBase> state);

    void Update() const;
    void FixedUpdate() const;
    void LateUpdate() const;

    // Drops the current state without exiting it.
    void Dispose();

private:
    bool IsStateEntered() const { return _state && _state->Status() == GameStateBase::StateStatus::Entered; }

    std::shared_ptr<GameStateBase> _state;
};

} // namespace ember::session
