/*
 * Moves coroutines from wait to wait and settles the outcomes they share. An awaiting frame leaves
 * its Resume with the awaited core; when that core ends, RunContinuations calls it, and the frame
 * goes on or, if its unpinned owner's life has ended, ends as cancelled. A finished frame sets its
 * status, is destroyed, and then its waiters run. The status must be set before continuations run,
 * since they read it.
 */
#include "base/Task.h"

#include "base/Log.h"

namespace ember::inline base {
namespace detail {
namespace {

// Head of this thread's list of live frames. A frame must be destroyed on the thread that made it,
// because unlinking may write this head.
thread_local TaskFrame* newestFrame = nullptr;

} // namespace

TaskCore::~TaskCore() {
    if (status == TaskStatus::Failed && !observed)
        Log::Exception(exception);
}

void TaskCore::SetException(std::exception_ptr thrown) {
    status = IsCancellation(thrown) ? TaskStatus::Cancelled : TaskStatus::Failed;
    exception = std::move(thrown);
}

void TaskCore::SetCancelled() {
    status = TaskStatus::Cancelled;
    exception = std::make_exception_ptr(CancelledError());
}

void TaskCore::RunContinuations() {
    cancellation.Reset();
    // Moved out first, so a continuation that adds to the list does not disturb the loop. The
    // caller must hold the core, which a continuation may otherwise free.
    for (const Action& continuation : std::exchange(continuations, {}))
        Log::Guarded(continuation);
}

void TaskCore::RethrowUnlessSucceeded() {
    if (status == TaskStatus::Pending)
        throw InvalidOperationError("The task has not finished.");
    observed = true;
    if (exception)
        std::rethrow_exception(exception);
}

void TaskCore::Forget(const Delegate<void(std::exception_ptr)>& onFailure) {
    if (status == TaskStatus::Pending) {
        continuations.emplace_back([this, onFailure] { Forget(onFailure); });
    } else if (status == TaskStatus::Failed) {
        observed = true;
        if (onFailure && !onFailure.IsTargetGone())
            onFailure(exception);
        else
            Log::Exception(exception);
    }
}

TaskFrame::TaskFrame(std::shared_ptr<TaskCore> core, const Object* owner)
    : _core(std::move(core)), _next(std::exchange(newestFrame, this)) {
    if (_next)
        _next->_previous = this;
    if (owner) {
        // Null when no `shared_ptr` owns the object, and also while its constructor is still
        // running; then only its life is watched.
        _pinnedOwner = owner->weak_from_this().lock();
        if (!_pinnedOwner)
            _unpinnedOwner = owner->GetLife();
    }
}

TaskFrame::~TaskFrame() {
    EndLife();
    (_previous ? _previous->_next : newestFrame) = _next;
    if (_next)
        _next->_previous = _previous;
}

void TaskFrame::WaitFor(TaskCore& awaited) {
    awaited.waiterOwner = _unpinnedOwner;
    awaited.continuations.emplace_back(Bind<&TaskFrame::Resume>(this));
}

void TaskFrame::Resume() {
    if (!_unpinnedOwner.HasEnded())
        return _coroutine.resume();
    _exception = std::make_exception_ptr(CancelledError());
    DestroyAndContinue();
}

void TaskFrame::DestroyAndContinue() {
    // `_core` goes with the frame, so a local reference keeps the outcome for the waiters. After
    // destroy() no member may be touched.
    const std::shared_ptr<TaskCore> core = _core;
    if (_exception)
        core->SetException(_exception);
    else
        core->status = TaskStatus::Succeeded;
    _coroutine.destroy();
    core->RunContinuations();
}

void TaskFrame::DestroyAll() {
    // Their locals may cancel tokens on the way out, which must resume nobody.
    for (TaskFrame* frame = newestFrame; frame; frame = frame->_next)
        frame->EndLife();
    while (newestFrame) {
        const std::shared_ptr<TaskCore> core = newestFrame->_core;
        newestFrame->_coroutine.destroy();
        core->SetCancelled();
        core->continuations.clear();
    }
}

} // namespace detail

namespace {

// Watches several tasks for the coroutine that holds it. A task that outlives the watch keeps nothing of it.
template <class Result>
class Watch : public Object {
public:
    // `onSuccess` is told the index of each task that succeeds. The first that does not ends `outcome` as it ended.
    Watch(std::vector<Task<>> tasks, TaskCompletionSource<Result> outcome, Delegate<void(int)> onSuccess)
        : _tasks(std::move(tasks)), _outcome(std::move(outcome)), _onSuccess(std::move(onSuccess)) {
        // A task that has already ended calls OnEnded within this loop, so the members must be set
        // by now.
        for (int index = 0; index < std::ssize(_tasks); ++index)
            _tasks[index].ContinueWith({this, [this, index] { OnEnded(index); }});
    }

private:
    // Ending the outcome destroys this watch.
    void OnEnded(int index) {
        const TaskCompletionSource<Result> outcome = _outcome;
        // A failure that comes after the outcome is settled stays unobserved here, and is left for
        // its core to log.
        if (!outcome.IsPending())
            return;
        try {
            _tasks[index].Result();
        } catch (...) {
            outcome.TrySetException(std::current_exception());
            return;
        }
        _onSuccess(index);
    }

    std::vector<Task<>> _tasks;
    TaskCompletionSource<Result> _outcome;
    Delegate<void(int)> _onSuccess;
};

} // namespace

Task<bool> SuppressCancellation(Task<> task) {
    try {
        co_await task;
    } catch (const CancelledError&) {
        co_return true;
    }
    co_return false;
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    if (tasks.empty())
        co_return;
    const TaskCompletionSource<> all;
    // For three tasks `remaining` goes 3, 2, 1, 0, so the third success ends `all`. An empty list
    // would never get there, hence the early return.
    const auto onSuccess = [all, remaining = tasks.size()](int) mutable {
        if (--remaining == 0)
            all.TrySetResult();
    };
    const Watch<void> watch(std::move(tasks), all, onSuccess);
    co_await all.GetTask();
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    // Thrown inside the coroutine, so it fails the returned task; the call itself does not throw.
    if (tasks.empty())
        throw ArgumentError("There is no task to wait for.");
    const TaskCompletionSource<int> first;
    const Watch<int> watch(std::move(tasks), first, [first](int index) { first.TrySetResult(index); });
    co_return co_await first.GetTask();
}

void DestroySuspendedTasks() {
    detail::TaskFrame::DestroyAll();
}

} // namespace ember::inline base
