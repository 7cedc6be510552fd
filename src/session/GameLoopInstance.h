#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "session/GameLoopHelper.h"

#include <deque>
#include <mutex>

namespace ember::session {

// The component behind `GameLoopHelper`, which is how everybody else reaches it. It outlives scene loads, and its
// hooks run after those of every other component, so that the saver sees all that a frame has changed.
class GameLoopInstance final : public Component {
public:
    // The period of the tick.
    static constexpr float Second = 1;

    Event<> OnUpdateEvent;
    Event<> OnFixedUpdateEvent;
    Event<> OnLateUpdateEvent;
    Event<> OnGUIEvent;
    Event<> OnTikTakAction;
    Event<bool> OnPauseAction;
    Event<> OnApplicationQuitEvent;
    Event<> OnSuspendedEvent;
    std::vector<std::shared_ptr<Timer>> Timers;

    // From any thread.
    void Enqueue(std::function<void()> action);

    Task<> RunRoutine(GameLoopHelper::Routine routine, std::string name);
    void StopRoutine(const GameLoopHelper::Routine& routine);
    void StopRoutine(std::string_view name);

    // Leaves those of the quit and of debug displays.
    void RemoveAllListeners();
    void Dispose();

private:
    struct RunningRoutine {
        GameLoopHelper::Routine routine;
        std::string name;
        CancellationSource stop;
    };

    void OnUpdate() override;
    void OnFixedStep() override { OnFixedUpdateEvent(); }
    void OnLateUpdate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;
    ExecutionOrder Order() const override { return ExecutionOrder::Saver; }

    void Tick();
    void StepTimers();
    std::function<void()> Dequeue();

    float _timeValue = 0;
    std::optional<bool> _deliveredPause;
    std::vector<std::shared_ptr<RunningRoutine>> _routines;
    std::mutex _queueLock;
    std::deque<std::function<void()>> _executionQueue;
};

} // namespace ember::session
