#pragma once

#include "base/Event.h"
#include "base/Task.h"

#include <optional>

namespace ember::inline foundation {

void LogForgottenTaskFailure(std::exception_ptr failure);

// Lets a task run unattended. A failure, earlier or later, is logged; a cancellation is not.
template <class T>
void SafeForget(const Task<T>& task) {
    task.Forget(Bind<&LogForgottenTaskFailure>());
}

// Awaits the tasks in turn and adds each result to `items`, which must outlive the wait. Stops at the first failure.
template <class T, class Collection>
Task<> WhenAll(std::vector<Task<T>> tasks, Collection* items) {
    for (const Task<T>& task : tasks) {
        T item = co_await task;
        items->insert(items->end(), std::move(item));
    }
}

// Cancels the source and empties its holder. False if it was empty already.
bool TryCancelAndDispose(std::optional<CancellationSource>& source);
// Nothing when there is no source, or it has been cancelled.
std::optional<CancellationToken> TryGetCancellationToken(const std::optional<CancellationSource>& source);

// A callback that starts the task and does not wait for it.
Action ToAction(Delegate<Task<>()> asyncAction);

// Undoes a registration when asked to, each time that it is asked. Dropping it does nothing.
class DisposableAction {
public:
    explicit DisposableAction(Action action = {}) : _action(std::move(action)) {}

    void Dispose() const { _action(); }

private:
    Action _action;
};

} // namespace ember::inline foundation
