#pragma once

#include "base/Cancellation.h"

#include <coroutine>
#include <optional>
#include <string_view>
#include <vector>

namespace ember::inline base {

enum class TaskStatus { Pending, Succeeded, Failed, Cancelled };

template <class T = void>
class Task;

namespace detail {

// The outcome of a task, shared by whoever produces it and whoever waits for it.
struct TaskCore {
    TaskCore() = default;
    TaskCore(const TaskCore&) = delete;
    // Logs a failure that nobody has looked at.
    ~TaskCore();

    void SetException(std::exception_ptr thrown);
    void SetCancelled();
    void RunContinuations();
    void RethrowUnlessSucceeded();
    void Forget(const Delegate<void(std::exception_ptr)>& onFailure);

    TaskStatus status = TaskStatus::Pending;
    bool observed = false;
    std::exception_ptr exception;
    std::vector<Action> continuations;
    CancellationRegistration cancellation;
    // The object of the waiting coroutine, when that coroutine could not keep it alive.
    Life waiterOwner;
};

template <class T>
struct TaskState : TaskCore {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskCore {};

// What every coroutine's promise has. Live frames are listed, so that shutdown can destroy the suspended ones.
class TaskFrame : public Object {
public:
    struct Finish : std::suspend_always {
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> frame) noexcept {
            frame.promise().DestroyAndContinue();
        }
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    Finish final_suspend() noexcept { return {}; }
    void unhandled_exception() { _exception = std::current_exception(); }

    void WaitFor(TaskCore& awaited);
    static void DestroyAll();

protected:
    TaskFrame(std::shared_ptr<TaskCore> core, const Object* owner);
    ~TaskFrame() override;

    std::shared_ptr<TaskCore> _core;
    std::coroutine_handle<> _coroutine;

private:
    void Resume();
    void DestroyAndContinue();

    std::shared_ptr<const Object> _pinnedOwner;
    Life _unpinnedOwner;
    std::exception_ptr _exception;
    TaskFrame* _previous = nullptr;
    TaskFrame* _next = nullptr;
};

template <class T>
struct TaskReturn : TaskFrame {
    using TaskFrame::TaskFrame;
    void return_value(T value) { static_cast<TaskState<T>&>(*_core).value.emplace(std::move(value)); }
};

template <>
struct TaskReturn<void> : TaskFrame {
    using TaskFrame::TaskFrame;
    void return_void() {}
};

template <class T>
struct TaskPromise : TaskReturn<T> {
    TaskPromise() : TaskReturn<T>(std::make_shared<TaskState<T>>(), nullptr) {}

    template <class First, class... Rest>
        requires std::is_convertible_v<First*, const Object*>
    explicit TaskPromise(First& owner, Rest&...) : TaskReturn<T>(std::make_shared<TaskState<T>>(), &owner) {}

    Task<T> get_return_object() {
        this->_coroutine = std::coroutine_handle<TaskPromise>::from_promise(*this);
        return Task<T>(std::static_pointer_cast<TaskState<T>>(this->_core));
    }
};

template <class Parameter>
constexpr bool OwnsItsValue =
    !std::is_reference_v<Parameter> && !std::is_same_v<std::remove_const_t<Parameter>, std::string_view>;

template <class... Parameters>
constexpr bool CannotDangle = true;

// NOLINTBEGIN(misc-redundant-expression): the parameters' types may well be alike.
template <class First, class... Rest>
constexpr bool CannotDangle<First, Rest...> =
    (OwnsItsValue<First> || std::is_convertible_v<std::remove_reference_t<First>*, const Object*>) &&
    (OwnsItsValue<Rest> && ...);
// NOLINTEND(misc-redundant-expression)

} // namespace detail

// Work that finishes later, on the main thread. A coroutine starts at once, runs to its first real wait, and goes on
// when its `Task` is dropped. Copies share one outcome, and any number may await it. A default task has succeeded.
//
// A member coroutine keeps its object's memory if a `shared_ptr` owns it. If not, and the object dies first, the
// coroutine is never resumed and its task is cancelled.
template <class T>
class [[nodiscard]] Task {
public:
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return _state ? _state->status : TaskStatus::Succeeded; }
    bool IsPending() const { return Status() == TaskStatus::Pending; }

    // The outcome of a finished task: its value, or its exception thrown. A value that cannot be copied is moved out.
    T Result() const {
        if (_state)
            _state->RethrowUnlessSucceeded();
        if constexpr (std::is_void_v<T>)
            return;
        else if constexpr (std::is_default_constructible_v<T>)
            return _state ? TakeValue() : T();
        else
            return TakeValue();
    }

    // Lets the task run unattended. A failure, earlier or later, goes to `onFailure`, or else to the log.
    void Forget(const Delegate<void(std::exception_ptr)>& onFailure = {}) const {
        if (_state)
            _state->Forget(onFailure);
    }

    // Calls `continuation` when the task has ended in any way; at once if it has.
    void ContinueWith(Action continuation) const {
        if (IsPending())
            _state->continuations.push_back(std::move(continuation));
        else
            continuation();
    }

    auto operator co_await() const { return Awaiter{*this}; }

private:
    struct Awaiter {
        bool await_ready() const { return !task.IsPending(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> waiter) const {
            waiter.promise().WaitFor(*task._state);
        }
        T await_resume() const { return task.Result(); }

        Task task;
    };

    T TakeValue() const {
        if constexpr (std::is_copy_constructible_v<T>)
            return *Required(_state).value;
        else
            return std::move(*Required(_state).value);
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

// Ends a task by hand. Waiters resume inside the call, and only the first completion counts. Copies share one task.
template <class T = void>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsPending() const { return _state->status == TaskStatus::Pending; }
    // True once the coroutine that waits for the task has lost its object, and so will never go on.
    bool IsAbandoned() const { return _state->waiterOwner.HasEnded(); }

    template <class... Value>
    bool TrySetResult(Value&&... value) const {
        return Complete([&](detail::TaskState<T>& state) {
            if constexpr (!std::is_void_v<T>)
                state.value.emplace(std::forward<Value>(value)...);
            state.status = TaskStatus::Succeeded;
        });
    }
    bool TrySetException(std::exception_ptr exception) const {
        return Complete([&](detail::TaskCore& state) { state.SetException(exception); });
    }
    bool TrySetCancelled() const {
        return Complete([](detail::TaskCore& state) { state.SetCancelled(); });
    }

    // Cancels the task with `token`, unless it ends first.
    void CancelWith(const CancellationToken& token) const {
        if (!token.CanBeCancelled() || !IsPending())
            return;
        _state->cancellation = token.Register([weak = std::weak_ptr(_state)] {
            if (const auto state = weak.lock())
                TaskCompletionSource(state).TrySetCancelled();
        });
    }

    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

private:
    explicit TaskCompletionSource(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    template <class Set>
    bool Complete(Set set) const {
        if (!IsPending())
            return false;
        const auto state = _state;
        set(*state);
        state->RunContinuations();
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T>
Task<T> FromResult(T value) {
    const TaskCompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}

// Waits for `task`, or ends cancelled with `token`. The task itself goes on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    const TaskCompletionSource<> ended;
    ended.CancelWith(token);
    task.ContinueWith([ended] { ended.TrySetResult(); });
    co_await ended.GetTask();
    co_return task.Result();
}

// Waits for `task`, and answers true, in place of throwing, if it was cancelled.
Task<bool> SuppressCancellation(Task<> task);

// Ends when all have succeeded, or with the first that has not.
Task<> WhenAll(std::vector<Task<>> tasks);
// Ends as the first to end does, and gives its index.
Task<int> WhenAny(std::vector<Task<>> tasks);

template <class T>
Task<> WithoutResult(Task<T> task) {
    const TaskCompletionSource<> ended;
    task.ContinueWith([ended] { ended.TrySetResult(); });
    co_await ended.GetTask();
    if (task.Status() != TaskStatus::Succeeded)
        task.Result();
}

// The results are in the order of `tasks`.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<>> endings;
    for (const Task<T>& task : tasks)
        endings.push_back(WithoutResult(task));
    co_await WhenAll(std::move(endings));

    std::vector<T> results;
    for (const Task<T>& task : tasks)
        results.push_back(task.Result());
    co_return results;
}

template <class T>
    requires(!std::is_void_v<T>)
Task<std::pair<int, T>> WhenAny(std::vector<Task<T>> tasks) {
    std::vector<Task<>> endings;
    for (const Task<T>& task : tasks)
        endings.push_back(WithoutResult(task));
    const int winner = co_await WhenAny(std::move(endings));
    co_return {winner, At(tasks, winner).Result()};
}

// Destroys every suspended coroutine of this thread without resuming it. For shutdown.
void DestroySuspendedTasks();

} // namespace ember::inline base

template <class T, class... Parameters>
struct std::coroutine_traits<ember::Task<T>, Parameters...> {
    static_assert(ember::base::detail::CannotDangle<Parameters...>,
                  "A coroutine takes its parameters by value, is a member only of an Object, and is never a lambda.");
    using promise_type = ember::base::detail::TaskPromise<T>;
};
