/*
 * Wraps a state's own `OnEnter` and `OnExit` in status changes and events. The status changes
 * before the event that reports it, so subscribers see the new one.
 */
#include "session/GameStateBase.h"

#include "base/Log.h"

namespace ember::session {

std::string GameStateBase::GetShortName() const {
    return DiagnosticName(typeid(*this));
}

Task<> GameStateBase::Enter(std::shared_ptr<GameStateBase> from) {
    Log::Info("[GameState: Enter] {}", GetShortName());
    Subscribe();
    GlobalEventManager::Publish(OnGameStateEnterStartedEvent{this, from.get()});
    co_await AnnounceFailureOf(OnEnter(from));
    // Not reached if `OnEnter` throws: the status then stays `Entering`, and no finished event is
    // published.
    _status = StateStatus::Entered;
    GlobalEventManager::Publish(OnGameStateEnterFinishedEvent{this, from.get()});
}

Task<> GameStateBase::AnnounceFailureOf(Task<> loading) {
    try {
        co_await loading;
    } catch (const CancelledError&) {
        // Cancelling is not reported as a failure to load.
        throw;
    } catch (const std::exception& error) {
        GlobalEventManager::Publish(GameLoadingFailedEvent{error.what()});
        throw;
    }
}

Task<> GameStateBase::Exit() {
    Log::Info("[GameState: Exit] {}", GetShortName());
    // Done before the first event, so the state does not hear of its own exit.
    Unsubscribe();
    _status = StateStatus::Exiting;
    GlobalEventManager::Publish(OnGameStateExitStartedEvent{this});
    co_await OnExit();
    _status = StateStatus::Exited;
    GlobalEventManager::Publish(OnGameStateExitFinishedEvent{this});
}

} // namespace ember::session
