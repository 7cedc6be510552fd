/*
 * Passes listeners, timers, routines and queued actions from plain functions to one
 * `GameLoopInstance`, whose handle is kept in an engine service. The host is looked up again on
 * each call, so `Initialize` has to come first: a listener added earlier is dropped and not kept
 * for later. Delayed actions and routines run as forgotten tasks, tied to the host's destroy token
 * so that they do not outlast it. `Timer` only counts, and depends on the host to step it once a
 * frame and to remove it when it has ended.
 */
#include "session/GameLoopHelper.h"

#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "session/GameLoopInstance.h"

namespace ember::session {

// `dueTime` comes in as a duration and is stored as a moment, with 0 kept as the mark for no end.
// A due time shorter than the interval replaces it: with 2 and 5 the interval becomes 2, as the
// timer would otherwise end before it had ever fired.
Timer::Timer(float dueTime, float interval, Action callback, std::string id)
    : _id(std::move(id)),
      _dueTime(dueTime == 0 ? 0 : Time().UnscaledNow() + dueTime),
      _interval(dueTime > 0 && dueTime < interval ? dueTime : interval),
      _callback(std::move(callback)) {}

std::string Timer::ToString() const {
    return _dueTime == 0 ? fmt::format("interval:{:.2f}s.", _interval)
                         : fmt::format("durationTime:{:.2f}s., interval:{:.2f}s.", _dueTime, _interval);
}

void Timer::OnTick() {
    _ticker += Time().UnscaledDeltaTime();
    _timeElapsed = Time().UnscaledNow();
    // Starting again from 0 drops the overshoot, so a long frame fires once and is not made up
    // for. With an interval of 1 and frames of 0.75 seconds it fires at 1.5 and then at 3.
    if (_ticker >= _interval) {
        _ticker = 0;
        _callback();
    }
}

// The end is judged by the time of the last tick and not by the present one. The tick that first
// passes the due time therefore still runs, and the timer is found to be over before the next one.
// A callback whose target has gone ends the timer too.
bool Timer::IsDisposed() const {
    return !_callback || _callback.IsTargetGone() || (_dueTime > 0 && _dueTime < _timeElapsed);
}

namespace GameLoopHelper {
namespace {

struct HostService {
    Handle<GameLoopInstance> host;
};

// Null both before the service has been made and when its handle no longer leads to a host.
GameLoopInstance* FindHost() {
    const HostService* service = Engine::FindService<HostService>();
    return service ? service->host.Get() : nullptr;
}

// The member pointer picks the event, so that the check for the host stands in one place for all
// kinds of listener.
template <class... Args>
void Add(Event<Args...> GameLoopInstance::* event, Delegate<void(Args...)> listener) {
    if (GameLoopInstance* host = FindHost())
        host->*event += std::move(listener);
}

template <class... Args>
void Remove(Event<Args...> GameLoopInstance::* event, const Delegate<void(Args...)>& listener) {
    if (GameLoopInstance* host = FindHost())
        host->*event -= listener;
}

// The parameters are taken by value because the task outlives the call that started it. Cancelling
// `cancellation` does not shorten the wait: it is looked at once, when the wait is over, and then
// only keeps the action from running.
Task<> RunAfter(Task<> wait, Action action, CancellationToken cancellation) {
    co_await wait;
    if (!cancellation.IsCancellationRequested())
        action();
}

} // namespace

void Initialize() {
    // A second call keeps the present host with its listeners. Another host would take over the
    // handle and leave the first one's listeners out of reach of the remove functions.
    if (FindHost())
        return;
    const Handle<SceneObject> object = SceneObject::Create("GameLoop");
    Scenes().KeepAcrossLoads(*object);
    Engine::Service<HostService>().host = object->AddComponent<GameLoopInstance>();
}

// The host itself stays, so listeners can be added again afterwards. Timers and running routines
// are not touched.
void Dispose() {
    Required(FindHost()).Dispose();
}

void AddOnUpdateListener(Action listener) {
    Add(&GameLoopInstance::OnUpdateEvent, std::move(listener));
}

void RemoveOnUpdateListener(const Action& listener) {
    Remove(&GameLoopInstance::OnUpdateEvent, listener);
}

void AddOnFixedUpdateListener(Action listener) {
    Add(&GameLoopInstance::OnFixedUpdateEvent, std::move(listener));
}

void RemoveOnFixedUpdateListener(const Action& listener) {
    Remove(&GameLoopInstance::OnFixedUpdateEvent, listener);
}

void AddOnLateUpdateListener(Action listener) {
    Add(&GameLoopInstance::OnLateUpdateEvent, std::move(listener));
}

void RemoveOnLateUpdateListener(const Action& listener) {
    Remove(&GameLoopInstance::OnLateUpdateEvent, listener);
}

void AddTikTakListener(Action listener) {
    Add(&GameLoopInstance::OnTikTakAction, std::move(listener));
}

void RemoveTikTakListener(const Action& listener) {
    Remove(&GameLoopInstance::OnTikTakAction, listener);
}

void AddOnAppPauseListener(Delegate<void(bool)> listener) {
    Add(&GameLoopInstance::OnPauseAction, std::move(listener));
}

void RemoveAppPauseListener(const Delegate<void(bool)>& listener) {
    Remove(&GameLoopInstance::OnPauseAction, listener);
}

void AddOnApplicationQuit(Action listener) {
    Add(&GameLoopInstance::OnApplicationQuitEvent, std::move(listener));
}

void RemoveOnApplicationQuit(const Action& listener) {
    Remove(&GameLoopInstance::OnApplicationQuitEvent, listener);
}

void AddOnSuspendedListener(Action listener) {
    Add(&GameLoopInstance::OnSuspendedEvent, std::move(listener));
}

void RemoveOnSuspendedListener(const Action& listener) {
    Remove(&GameLoopInstance::OnSuspendedEvent, listener);
}

void AddOnGUIListener(Action listener) {
    Add(&GameLoopInstance::OnGUIEvent, std::move(listener));
}

void RemoveOnGUIListener(const Action& listener) {
    Remove(&GameLoopInstance::OnGUIEvent, listener);
}

std::shared_ptr<Timer> AddTimer(float interval, Action callback, std::string id) {
    return AddTimer(0, interval, std::move(callback), std::move(id));
}

std::shared_ptr<Timer> AddTimer(float dueTime, float interval, Action callback, std::string id) {
    GameLoopInstance* host = FindHost();
    if (!host)
        return nullptr;
    // The host and the caller share the timer. Disposing it drops the callback, and the entry
    // leaves the list when the host next steps its timers.
    return host->Timers.emplace_back(std::make_shared<Timer>(dueTime, interval, std::move(callback), std::move(id)));
}

void StopTimer(std::string_view id) {
    // Timers made without an id all have the empty one, so this would otherwise stop every unnamed
    // timer.
    if (id.empty())
        return;
    for (const auto& timer : Required(FindHost()).Timers) {
        if (timer->Id() == id)
            timer->Dispose();
    }
}

void ExecuteAfter(float seconds, Action action, CancellationToken cancellation, bool scaledTime) {
    if (const GameLoopInstance* host = FindHost()) {
        // The wait takes the host's token and not the caller's, which `RunAfter` checks by itself.
        const Task<> wait = (scaledTime ? Delay : DelayUnscaled)(seconds, host->DestroyToken());
        RunAfter(wait, std::move(action), std::move(cancellation)).Forget();
    }
}

void ExecuteInNextFrame(Action action) {
    if (const GameLoopInstance* host = FindHost())
        RunAfter(NextFrame(host->DestroyToken()), std::move(action), {}).Forget();
}

void StartCoroutine(Routine routine, std::string name) {
    if (GameLoopInstance* host = FindHost())
        host->RunRoutine(std::move(routine), std::move(name)).Forget();
}

void StartSafeCoroutine(Routine routine, RoutineCallback onEnded) {
    // The routine gets no name, so it can be stopped only through an equal `Routine`. If it is
    // stopped and ends with `CancelledError`, `onEnded` is not called.
    if (GameLoopInstance* host = FindHost())
        RunThrowingIterator(host->RunRoutine(std::move(routine), {}), std::move(onEnded)).Forget();
}

void StopCoroutine(const Routine& routine) {
    if (GameLoopInstance* host = FindHost())
        host->StopRoutine(routine);
}

void StopCoroutine(std::string_view name) {
    if (GameLoopInstance* host = FindHost())
        host->StopRoutine(name);
}

Task<> RunThrowingIterator(Task<> routine, RoutineCallback onEnded) {
    std::exception_ptr failure;
    try {
        co_await routine;
    } catch (const CancelledError&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Called outside the `try`, so that an exception from `onEnded` itself is not taken for a
    // failure of the routine and reported to it a second time.
    onEnded(failure);
}

void AddCallbackToMainThread(std::function<void()> action) {
    Required(FindHost()).Enqueue(std::move(action));
}

} // namespace GameLoopHelper
} // namespace ember::session
