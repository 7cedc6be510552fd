/*
 * Moves the game from one state to the next and passes the loop's updates to the current state
 * once it is entered. A change leaves the old state completely before the new one is entered.
 */
#include "session/FSM.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/platform/Platform.h"

namespace ember::session {
namespace {

void NoteForCrashReport(const GameStateBase* previous, const GameStateBase& current) {
    Platform& platform = GetPlatform();
    platform.Crash().SetMetadata("prev_gamestate", previous ? previous->GetShortName() : "");
    platform.Crash().SetMetadata("current_state", current.GetShortName());
    platform.Prefs().Save();
}

} // namespace

Task<> FSM::SetState(std::shared_ptr<GameStateBase> state) {
    using enum GameStateBase::StateStatus;
    GameStateBase& next = Required(state);
    co_await EndOfFrame();

    // Read after the wait, as another change may have begun meanwhile. The copy also keeps the old
    // state alive while the new one enters.
    const std::shared_ptr<GameStateBase> previous = _state;
    if (previous && (previous->Status() == Entering || previous->Status() == Exiting)) {
        Log::Error("Can't change state while entering or exiting previous.\nCurrent state: {} Status: {} new: {}",
                   previous->GetShortName(), previous->Status() == Entering ? "Entering" : "Exiting",
                   next.GetShortName());
        co_return;
    }

    if (previous)
        co_await previous->Exit();
    _state = state;
    // Noted before entering, so a crash during `Enter` is reported under the new state.
    NoteForCrashReport(previous.get(), next);
    co_await next.Enter(previous);
}

void FSM::Update() const {
    if (IsStateEntered())
        _state->OnUpdate();
}

void FSM::FixedUpdate() const {
    if (IsStateEntered())
        _state->OnFixedUpdate();
}

void FSM::LateUpdate() const {
    if (IsStateEntered())
        _state->OnLateUpdate();
}

void FSM::Dispose() {
    // The state is only taken off the bus; its `Exit` doesn't run.
    if (const auto state = std::exchange(_state, nullptr))
        state->Unsubscribe();
}

} // namespace ember::session
