#pragma once

#include "base/Delegate.h"

#include <limits>

namespace ember::battle {

// Whether an action may come again. All times are the engine's game time, so a pause stops them and x2 halves them.
class CooldownTimer {
public:
    explicit CooldownTimer(float cooldown = 0) : _cooldown(cooldown) {}

    float Cooldown() const { return _cooldown; }
    void SetCooldown(float seconds) { _cooldown = seconds; }
    // Strictly more than the cooldown since the last action; a new timer is cool at once.
    bool IsCool() const;
    void OnAction();

private:
    float _cooldown;
    // The lowest finite float, not the smallest positive one, which would keep a new timer hot for a while.
    double _lastActionTime = std::numeric_limits<float>::lowest();
};

// Runs an action every period, when asked in a fixed step or a frame.
class TimerExecuter {
public:
    TimerExecuter(Action action, float period, bool executeAtStart);

    void OnUpdate();
    void SetCooldown();
    // Due at the next `OnUpdate`.
    void Reset();

private:
    Action _action;
    float _timer;
    double _checkTime = 0;
};

} // namespace ember::battle
