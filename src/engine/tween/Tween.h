#pragma once

#include "base/Handle.h"
#include "base/Task.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace ember::inline engine {

class AnimationCurve;
struct TweenState;

enum class LoopType { Restart, Yoyo };
enum class KillMode { Abandon, Complete };

// A change over time, which starts with the next tween step and dies with its target. This is a handle: copies mean
// the same tween, dropping it stops nothing, and everything may be asked of an empty or ended one.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    // `begin` is called once, after the delay; then `apply` with the eased progress, from 0 to 1. `target` may be
    // empty.
    Tween(const Handle<Object>& target, float duration, Action begin, Delegate<void(float)> apply);

    Tween SetEase(Ease ease) const;
    Tween SetEase(const AnimationCurve& curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetUnscaled(bool unscaled = true) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;

    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    Tween OnComplete(Action callback) const;
    // However it ends, after `OnComplete`.
    Tween OnKill(Action callback) const;

    bool IsActive() const;
    // Callbacks and waiters run inside the call. Completing first jumps to the end.
    void Kill(KillMode mode = KillMode::Abandon) const;
    // Succeeds when the tween ends, killed or not. Cancelling the wait leaves the tween running.
    Task<> Wait(const CancellationToken& token = {}) const;

protected:
    friend class Sequence;

    std::shared_ptr<TweenState> _state;
};

// Tweens and callbacks on one timeline. A tween that is added belongs to the sequence from then on.
class Sequence : public Tween {
public:
    explicit Sequence(const Handle<Object>& target);

    // After everything so far.
    Sequence Append(const Tween& tween) const;
    // Together with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action callback) const;
};

void KillTweens(const Handle<Object>& target, KillMode mode = KillMode::Abandon);
// None is completed.
void KillAllTweens();
bool IsTweening(const Handle<Object>& target);

// The engine's list of running tweens.
class TweenRunner {
public:
    void Update();

private:
    friend class Tween;
    friend void KillTweens(const Handle<Object>&, KillMode);
    friend void KillAllTweens();
    friend bool IsTweening(const Handle<Object>&);

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace ember::inline engine
