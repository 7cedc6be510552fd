/*
 * Runs queued actions one after another, driven by the game loop's late update. Adding an action
 * only stores it and raises a flag; the next late update takes the flag, picks an action whose
 * precondition holds and runs it as a task nobody awaits. When that task ends, it frees the queue
 * and raises the flag again, which leads to the next action. The city queue opens and closes this
 * path on game state events.
 */
#include "session/ActionQueue.h"

#include "base/Log.h"
#include "session/GameLoopHelper.h"

#include <algorithm>

namespace ember::session {

Task<> BaseQueueAction::Execute() {
    // An action may run more than once. A source cancelled by an earlier `Dispose` would end the
    // new run at once, so each run gets its own.
    _cancellation = CancellationSource();
    const CancellationToken token = Cancellation();
    Subscribe();
    BeforeExecute();
    try {
        co_await WithCancellation(DoExecute(), token);
    } catch (const CancelledError&) {
        Log::Guarded([this] { HandleCancelWhileExecute(); });
    } catch (...) {
        Log::Exception();
    }
    // Work that threw counts as completed too, and `AfterExecute` still follows.
    _completed = true;
    AfterExecute();
}

void BaseQueueAction::Dispose() {
    _disposed = true;
    Unsubscribe();
    _cancellation.Cancel();
}

void BaseQueueAction::HandleCancelWhileExecute() {
    throw InvalidOperationError("{}.HandleCancelWhileExecute", DiagnosticName(typeid(*this)));
}

BaseActionQueueManager::BaseActionQueueManager() {
    GameLoopHelper::AddOnLateUpdateListener(Bind<&BaseActionQueueManager::OnLateUpdate>(this));
}

void BaseActionQueueManager::Dispose() {
    // The list is emptied before the first `Dispose`, so an action that adds to the queue from
    // there can't disturb the loop.
    for (const auto& action : std::exchange(_actionsQueue, {}))
        action->Dispose();
    if (const auto running = _currentAction)
        running->Dispose();
    GameLoopHelper::RemoveOnLateUpdateListener(Bind<&BaseActionQueueManager::OnLateUpdate>(this));
    Unsubscribe();
}

void BaseActionQueueManager::AddAction(std::shared_ptr<BaseQueueAction> action) {
    Required(action);
    _actionsQueue.push_back(std::move(action));
    RequestUpdate();
}

void BaseActionQueueManager::AddActions(const std::vector<std::shared_ptr<BaseQueueAction>>& actions) {
    for (const auto& action : actions)
        AddAction(action);
}

bool BaseActionQueueManager::Contains(const BaseQueueAction& action) const {
    return Contains([&action](const BaseQueueAction* other) { return other == &action; });
}

bool BaseActionQueueManager::Contains(const Delegate<bool(const BaseQueueAction*)>& predicate) const {
    return predicate(_currentAction.get()) ||
           std::ranges::any_of(_actionsQueue, [&predicate](const auto& action) { return predicate(action.get()); });
}

void BaseActionQueueManager::ClearActions() {
    if (const auto running = std::exchange(_currentAction, nullptr))
        running->Dispose();
    // Waiting actions hear `Cancel` here, not `Dispose`.
    for (const auto& action : std::exchange(_actionsQueue, {}))
        action->Cancel();
}

void BaseActionQueueManager::OnLateUpdate() {
    // A queue that is busy or held back drops the request: the end of its action, or whatever lets it go on, asks
    // again.
    if (!std::exchange(_isUpdateNeeded, false) || _currentAction || !CanBeTriggeredNow())
        return;
    if (auto action = PickNextAction())
        Run(std::move(action)).Forget();
}

std::shared_ptr<BaseQueueAction> BaseActionQueueManager::PickNextAction() {
    // Stable, so equals keep the order in which they were added: priorities 0, 150, 0 become 150,
    // then the two zeros, oldest first.
    std::ranges::stable_sort(_actionsQueue, std::greater(), &BaseQueueAction::GetPriority);
    while (!_actionsQueue.empty()) {
        // Out of the queue before it is asked, so `Contains` doesn't find it during
        // `CheckPrecondition`.
        auto action = std::move(_actionsQueue.front());
        _actionsQueue.erase(_actionsQueue.begin());
        if (action->CheckPrecondition())
            return action;
    }
    return nullptr;
}

Task<> BaseActionQueueManager::Run(std::shared_ptr<BaseQueueAction> action) {
    _currentAction = action;
    try {
        co_await action->Execute();
    } catch (...) {
        Log::Exception();
    }
    // Freed before `Dispose`, so code called from there sees no current action. The parameter
    // keeps the action alive until then.
    _currentAction = nullptr;
    RequestUpdate();
    action->Dispose();
}

void CityActionQueueManager::OnEvent(const OnGameStateEnterFinishedEvent& event) {
    if (event.GameState && event.GameState->IsCity()) {
        _isInTown = true;
        RequestUpdate();
    }
}

void CityActionQueueManager::OnEvent(const OnGameStateExitStartedEvent& event) {
    if (event.GameState && event.GameState->IsCity()) {
        // Cleared first, so that an action added while the queue empties waits for the next city.
        _isInTown = false;
        ClearActions();
    }
}

} // namespace ember::session
