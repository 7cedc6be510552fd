/*
 * Measures waits by storing moments of game time, so nothing runs between calls and a due action
 * waits until its owner asks.
 */
#include "battle/Timers.h"

#include "engine/FrameTime.h"

namespace ember::battle {

bool CooldownTimer::IsCool() const {
    return _cooldown < Time().Now() - _lastActionTime;
}

void CooldownTimer::OnAction() {
    _lastActionTime = Time().Now();
}

TimerExecuter::TimerExecuter(Action action, float period, bool executeAtStart)
    : _action(std::move(action)), _timer(period) {
    if (executeAtStart)
        _action();
    SetCooldown();
}

void TimerExecuter::OnUpdate() {
    if (Time().Now() < _checkTime)
        return;
    // Set before the action runs, so a Reset made inside the action still stands.
    SetCooldown();
    _action();
}

void TimerExecuter::SetCooldown() {
    _checkTime = Time().Now() + _timer;
}

void TimerExecuter::Reset() {
    _checkTime = Time().Now();
}

} // namespace ember::battle
