#pragma once

#include "base/Task.h"

#include <functional>
#include <string>

namespace ember::session {

// Calls back every `interval` seconds of real time, counted from the frame in which it last did.
class Timer {
public:
    // A `dueTime` of 0 never ends. One that comes before the first interval is over fires once, at the end.
    Timer(float dueTime, float interval, Action callback, std::string id);

    const std::string& Id() const { return _id; }
    std::string ToString() const;

    void OnTick();
    bool IsDisposed() const;
    void Dispose() { _callback = nullptr; }

private:
    std::string _id;
    // This and `_timeElapsed` are real seconds since start-up.
    double _dueTime;
    float _interval;
    Action _callback;
    double _timeElapsed = 0;
    double _ticker = 0;
};

// The engine's rhythm for objects that are not components, relayed by `GameLoopInstance`. Nothing here catches a
// listener's exception: it ends that pass of the frame. Main thread only, but for `AddCallbackToMainThread`.
// Unless a comment says otherwise, a call does nothing while there is no host.
namespace GameLoopHelper {

// Makes the host, which lives until the engine goes.
void Initialize();
// Drops the listeners and the queued work. Needs the host.
void Dispose();

void AddOnUpdateListener(Action listener);
void RemoveOnUpdateListener(const Action& listener);
void AddOnFixedUpdateListener(Action listener);
void RemoveOnFixedUpdateListener(const Action& listener);
// After the late update of every component.
void AddOnLateUpdateListener(Action listener);
void RemoveOnLateUpdateListener(const Action& listener);
// Once a second of real time, and at most once a frame.
void AddTikTakListener(Action listener);
void RemoveTikTakListener(const Action& listener);

// Told only of changes: true for a pause, false for a resume.
void AddOnAppPauseListener(Delegate<void(bool)> listener);
void RemoveAppPauseListener(const Delegate<void(bool)>& listener);
void AddOnApplicationQuit(Action listener);
void RemoveOnApplicationQuit(const Action& listener);
// After the listeners of a pause or of the quit, even if one has thrown. No frame may follow.
void AddOnSuspendedListener(Action listener);
void RemoveOnSuspendedListener(const Action& listener);

// For debug displays: once a frame, when everything has been updated.
void AddOnGUIListener(Action listener);
void RemoveOnGUIListener(const Action& listener);

// Times are in seconds. Null without the host.
std::shared_ptr<Timer> AddTimer(float interval, Action callback, std::string id = {});
std::shared_ptr<Timer> AddTimer(float dueTime, float interval, Action callback, std::string id = {});
// Stops every timer with this id, unless it is empty. Needs the host.
void StopTimer(std::string_view id);

void ExecuteAfter(float seconds, Action action, CancellationToken cancellation = {}, bool scaledTime = true);
void ExecuteInNextFrame(Action action);

// A routine is a task that the host can stop: it passes the token to its waits.
using Routine = Delegate<Task<>(CancellationToken)>;
// Is given the routine's failure, or null when it has ended well.
using RoutineCallback = Delegate<void(std::exception_ptr)>;

void StartCoroutine(Routine routine, std::string name = {});
void StartSafeCoroutine(Routine routine, RoutineCallback onEnded);
void StopCoroutine(const Routine& routine);
void StopCoroutine(std::string_view name);
Task<> RunThrowingIterator(Task<> routine, RoutineCallback onEnded);

// From any thread. The action runs in the host's next update, after the listeners and timers. Needs the host.
void AddCallbackToMainThread(std::function<void()> action);

} // namespace GameLoopHelper
} // namespace ember::session
