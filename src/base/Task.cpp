#include "base/Task.h"

#include "base/Log.h"

namespace ember::inline base {
namespace detail {
namespace {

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

// Ends `source` as `task` ended, if that was not in success.
template <class T>
bool PassOnFailure(const Task<>& task, const TaskCompletionSource<T>& source) {
    if (task.Status() == TaskStatus::Succeeded)
        return false;
    try {
        task.Result();
    } catch (...) {
        if (!source.TrySetException(std::current_exception()))
            Log::Exception();
    }
    return true;
}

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
    const auto remaining = std::make_shared<size_t>(tasks.size());
    for (const Task<>& task : tasks) {
        task.ContinueWith([task, all, remaining] {
            if (!PassOnFailure(task, all) && --*remaining == 0)
                all.TrySetResult();
        });
    }
    co_await all.GetTask();
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty())
        throw ArgumentError("There is no task to wait for.");
    const TaskCompletionSource<int> first;
    for (int index = 0; const Task<>& task : tasks) {
        task.ContinueWith([task, first, index] {
            if (!PassOnFailure(task, first))
                first.TrySetResult(index);
        });
        ++index;
    }
    co_return co_await first.GetTask();
}

void DestroySuspendedTasks() {
    detail::TaskFrame::DestroyAll();
}

} // namespace ember::inline base
