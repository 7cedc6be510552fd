/*
 * Turns the engine's hooks into events for listeners. An update runs the listeners, then the
 * one-second tick, the timers and at last the queued actions; an exception in one step skips those
 * after it. Only the queue is locked, so everything else belongs to the main thread.
 */
#include "session/GameLoopInstance.h"

#include "base/Format.h"
#include "base/Log.h"
#include "base/ScopeExit.h"
#include "engine/FrameTime.h"

namespace ember::session {

void GameLoopInstance::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(_queueLock);
    // `OnUpdate` takes an empty function for the end of the queue, so an empty action would hold
    // up those behind it until the next frame.
    if (action)
        _executionQueue.push_back(std::move(action));
}

std::function<void()> GameLoopInstance::Dequeue() {
    const std::lock_guard lock(_queueLock);
    if (_executionQueue.empty())
        return {};
    std::function<void()> action = std::move(_executionQueue.front());
    _executionQueue.pop_front();
    return action;
}

Task<> GameLoopInstance::RunRoutine(GameLoopHelper::Routine routine, std::string name) {
    // Linked to the destroy token, so the routine stops either by itself or together with the
    // host.
    const auto running = std::make_shared<RunningRoutine>(routine, name, CancellationSource::Linked({DestroyToken()}));
    _routines.push_back(running);
    const ScopeExit forget([&] { std::erase(_routines, running); });
    co_await routine(running->stop.Token());
}

void GameLoopInstance::StopRoutine(const GameLoopHelper::Routine& routine) {
    // Goes through a copy, because a routine that ends on being cancelled erases itself from
    // `_routines`.
    for (const auto& running : std::vector(_routines)) {
        if (running->routine == routine)
            running->stop.Cancel();
    }
}

void GameLoopInstance::StopRoutine(std::string_view name) {
    for (const auto& running : std::vector(_routines)) {
        // Unnamed routines share the empty name, which must not stop them all.
        if (!name.empty() && running->name == name)
            running->stop.Cancel();
    }
}

void GameLoopInstance::RemoveAllListeners() {
    OnUpdateEvent.Clear();
    OnFixedUpdateEvent.Clear();
    OnLateUpdateEvent.Clear();
    OnTikTakAction.Clear();
    OnPauseAction.Clear();
}

void GameLoopInstance::Dispose() {
    RemoveAllListeners();
    OnApplicationQuitEvent.Clear();
    OnSuspendedEvent.Clear();
    const std::lock_guard lock(_queueLock);
    _executionQueue.clear();
}

void GameLoopInstance::OnUpdate() {
    OnUpdateEvent();
    Tick();
    StepTimers();
    // The lock is not held while an action runs, so an action can enqueue another, which still
    // runs in this loop.
    while (const std::function<void()> action = Dequeue())
        action();
}

void GameLoopInstance::Tick() {
    _timeValue += Time().UnscaledDeltaTime();
    if (_timeValue >= Second) {
        // Keeps the remainder, so that the ticks do not drift: with frames of 0.75 seconds they
        // come at 1.5 and 2.25. After a frame of 3 seconds the two ticks still owed follow in the
        // next two frames.
        _timeValue -= Second;
        OnTikTakAction();
    }
}

// Steps by index, because a callback may add a timer and make the vector move its elements.
void GameLoopInstance::StepTimers() {
    std::erase_if(Timers, [](const auto& timer) { return timer->IsDisposed(); });
    // A timer that a callback adds is first stepped in the next frame.
    for (size_t i = 0, count = Timers.size(); i < count; ++i)
        Timers[i]->OnTick();
}

void GameLoopInstance::OnLateUpdate() {
    OnLateUpdateEvent();
    OnGUIEvent();
}

void GameLoopInstance::OnPause(bool paused) {
    // The optional starts empty and equals neither value, so the first report gets through even
    // when it is false.
    if (std::exchange(_deliveredPause, paused) == paused)
        return;
    Log::Guarded([&] { OnPauseAction(paused); });
    Log::Info("Application pause changed: {}", FormatValue(paused));
    if (paused)
        OnSuspendedEvent();
}

void GameLoopInstance::OnQuit() {
    Log::Guarded(OnApplicationQuitEvent);
    OnSuspendedEvent();
}

void GameLoopInstance::OnDestroy() {
    RemoveAllListeners();
    // Callers may still hold these timers, and disposing them lets go of the callbacks.
    for (const auto& timer : std::exchange(Timers, {}))
        timer->Dispose();
}

} // namespace ember::session
