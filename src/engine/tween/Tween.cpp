/*
 * Runs tweens and sequences of tweens. A new tween joins the runner's list, and each Update adds
 * the frame's time to its elapsed time and hands the total to AdvanceTo, which fires callbacks and
 * passes shaped progress to `apply`. A sequence is a tween with entries: inserting a tween marks
 * it nested, so the runner lets go of it and the parent drives it with its own time. All endings
 * go through Kill, which drops the callbacks and then resolves `ended`.
 */
#include "engine/tween/Tween.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace ember::inline engine {

struct TweenState {
    struct Entry {
        float start;
        std::shared_ptr<TweenState> tween;
    };

    // Delay 0.5, duration 2 and 3 loops make 6.5. An endless tween counts as one loop, because
    // Forever is -1.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    // False for nested tweens as well, so that Update and the kill functions leave them to their
    // sequence.
    bool IsRunning() const { return !killed && !isNested; }

    // Moves on to `time` since the tween was made, with its callbacks.
    void AdvanceTo(float time) {
        if (killed || completed || time < delay || target.HasEnded())
            return;
        // RewindTo leaves `started` set, so a repeated loop keeps the start value that `begin`
        // read the first time.
        if (!std::exchange(started, true)) {
            onStart();
            begin();
        }
        completed = loops != Tween::Forever && time >= Length();
        const float passed = duration > 0 ? (time - delay) / duration : 0;
        // With delay 1, duration 2 and time 6, `passed` is 2.5: loop 2, shown at 0.5. A completed
        // tween stays in its last loop instead of entering the one after it.
        const int loop = completed ? loops - 1 : SaturatingCast(passed);
        // Every counted loop is played out, so that none of its callbacks is lost in a long frame.
        while (currentLoop < loop && !killed) {
            Show(1);
            // A time of -1 lies before any entry placed at zero or later, so those return to their
            // starts. Yoyo needs no rewind here, as its backward loop takes the entries back.
            if (loopType == LoopType::Restart)
                RewindEntries(-1);
            // An endless tween jumps straight to the current loop, however many a long frame has
            // skipped.
            currentLoop = loops == Tween::Forever ? loop : currentLoop + 1;
        }
        Show(completed ? 1 : passed - static_cast<float>(loop));
        if (!killed)
            onUpdate();
        if (completed && !killed)
            onComplete();
    }

    // Goes back to `time` within a looping sequence, silently, so that the callbacks fire again on the way forward.
    void RewindTo(float time) {
        // An entry that is already over by `time` keeps its end state and stays completed.
        if (!started || killed || target.HasEnded() || time >= Length())
            return;
        // With this cleared, AdvanceTo can reach the end again and fire `onComplete` once more.
        completed = false;
        currentLoop = 0;
        apply(Shape(duration > 0 ? Clamp01((time - delay) / duration) : 0));
        RewindEntries(time - delay);
    }

    void RewindEntries(float time) {
        // Last entry first: where several entries drive one property, the earliest writes last and
        // its value stays.
        for (size_t i = entries.size(); i-- > 0;)
            entries[i].tween->RewindTo(time - entries[i].start);
    }

    void Show(float progress) {
        // Yoyo plays its odd loops backwards: progress 0.25 in loop 1 is shaped as 0.75.
        const bool backwards = loopType == LoopType::Yoyo && currentLoop % 2 == 1;
        const float shaped = Shape(backwards ? 1 - progress : progress);
        if (!killed)
            apply(shaped);
        if (backwards)
            return RewindEntries(shaped * duration);
        for (size_t i = 0; i < entries.size() && !killed; ++i) {
            // A copy, because a callback may insert into this sequence and move the entries in
            // memory.
            const Entry entry = entries[i];
            // At the end each entry gets its full length, so rounding or a curve that ends below 1
            // leaves none unfinished. Before its start an entry gets a negative time, which
            // AdvanceTo ignores.
            entry.tween->AdvanceTo(progress >= 1 ? entry.tween->Length() : shaped * duration - entry.start);
        }
    }

    float Shape(float progress) const { return curve ? curve->Evaluate(progress) : Eased(ease, progress); }

    void Kill(KillMode mode) {
        if (mode == KillMode::Complete && loops != Tween::Forever)
            Log::Guarded([this] { AdvanceTo(Length()); });
        // A callback of the completing step above may have killed the tween already, and `onKill`
        // may call Kill again. Both end here. Once the flag is set Insert refuses too, so the
        // entries hold still during the loop below.
        if (std::exchange(killed, true))
            return;
        for (const Entry& entry : entries)
            entry.tween->Kill(KillMode::Abandon);
        Log::Guarded(onKill);
        // A callback may hold this tween's own handle.
        begin = onStart = onUpdate = onComplete = onKill = nullptr;
        apply = nullptr;
        ended.TrySetResult();
    }

    Life target;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    int loops = 1;
    int currentLoop = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool isNested = false;
    bool started = false;
    bool completed = false;
    bool killed = false;

    Action begin, onStart, onUpdate, onComplete, onKill;
    Delegate<void(float)> apply;
    TaskCompletionSource<> ended;

    // A sequence's tweens, by their start.
    std::vector<Entry> entries;
    float lastAppendTime = 0;
};

namespace {

template <class Value>
const Tween& Set(const Tween& tween, TweenState* state, Value TweenState::* field, std::type_identity_t<Value> value) {
    // `state` is null for an empty handle, so it is touched only after this test.
    if (tween.IsActive())
        state->*field = std::move(value);
    return tween;
}

} // namespace

Tween::Tween(const Handle<Object>& target, float duration, Action begin, Delegate<void(float)> apply)
    : _state(std::make_shared<TweenState>()) {
    if (target)
        _state->target = target->GetLife();
    // Negative and NaN durations become 0, which AdvanceTo relies on to avoid dividing by them.
    _state->duration = duration > 0 ? duration : 0;
    _state->begin = std::move(begin);
    _state->apply = std::move(apply);
    Engine::Service<TweenRunner>()._tweens.push_back(_state);
}

Tween Tween::SetEase(Ease ease) const {
    return Set(*this, _state.get(), &TweenState::ease, ease);
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    return curve.IsEmpty() ? *this : Set(*this, _state.get(), &TweenState::curve, curve);
}

Tween Tween::SetDelay(float seconds) const {
    return Set(*this, _state.get(), &TweenState::delay, seconds > 0 ? seconds : 0);
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return Set(*this, _state.get(), &TweenState::unscaled, unscaled);
}

Tween Tween::SetLoops(int count, LoopType type) const {
    Set(*this, _state.get(), &TweenState::loopType, type);
    // A count of 0 means one loop, and any negative count means endless.
    return Set(*this, _state.get(), &TweenState::loops, count < 0 ? Forever : std::max(count, 1));
}

Tween Tween::OnStart(Action callback) const {
    return Set(*this, _state.get(), &TweenState::onStart, std::move(callback));
}

Tween Tween::OnUpdate(Action callback) const {
    return Set(*this, _state.get(), &TweenState::onUpdate, std::move(callback));
}

Tween Tween::OnComplete(Action callback) const {
    return Set(*this, _state.get(), &TweenState::onComplete, std::move(callback));
}

Tween Tween::OnKill(Action callback) const {
    return Set(*this, _state.get(), &TweenState::onKill, std::move(callback));
}

bool Tween::IsActive() const {
    return _state && !_state->killed;
}

void Tween::Kill(KillMode mode) const {
    // The local copy keeps the state alive if a callback drops the last handle during the call.
    if (const std::shared_ptr<TweenState> state = _state)
        state->Kill(mode);
}

Task<> Tween::Wait(const CancellationToken& token) const {
    return IsActive() ? WithCancellation(_state->ended.GetTask(), token) : Task<>();
}

Sequence::Sequence(const Handle<Object>& target) : Tween(target, 0, {}, {}) {
    // The default out-quadratic ease would slow the whole timeline towards its end.
    SetEase(Ease::Linear);
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    if (!IsActive() || !tween.IsActive())
        return *this;
    tween._state->isNested = true;
    // Among equal starts the new entry goes last, so they play in the order of insertion.
    const auto place = std::ranges::upper_bound(_state->entries, time, {}, &TweenState::Entry::start);
    _state->entries.insert(place, {time, tween._state});
    // Inserting a tween of length 1 at 1.5 stretches a duration of 2 to 2.5.
    _state->duration = std::max(_state->duration, time + tween._state->Length());
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const {
    // After an Append of 2 seconds and a Join of 3, the next Append starts at 3.
    _state->lastAppendTime = _state->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    return Insert(_state->lastAppendTime, tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    return Append(Tween({}, seconds, {}, {}));
}

Sequence Sequence::AppendCallback(Action callback) const {
    return Append(Tween({}, 0, {}, {}).OnComplete(std::move(callback)));
}

void KillTweens(const Handle<Object>& target, KillMode mode) {
    if (!target)
        return;
    const Life life = target->GetLife();
    const auto& tweens = Engine::Service<TweenRunner>()._tweens;
    // The count is taken first, so tweens that callbacks add are spared. Indexing stays valid when
    // the list grows.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        if (tweens[i]->target == life && tweens[i]->IsRunning())
            tweens[i]->Kill(mode);
    }
}

void KillAllTweens() {
    for (const auto& tween : std::vector(Engine::Service<TweenRunner>()._tweens)) {
        if (tween->IsRunning())
            tween->Kill(KillMode::Abandon);
    }
}

bool IsTweening(const Handle<Object>& target) {
    return target && std::ranges::any_of(Engine::Service<TweenRunner>()._tweens, [&](const auto& tween) {
               return tween->target == target->GetLife() && tween->IsRunning();
           });
}

void TweenRunner::Update() {
    // Tweens made by callbacks in this pass lie beyond `count` and wait for the next one.
    for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.IsRunning())
            continue;
        tween.elapsed += tween.unscaled ? Time().UnscaledDeltaTime() : Time().DeltaTime();
        try {
            tween.AdvanceTo(tween.elapsed);
        } catch (...) {
            Log::Exception();
            // A tween that throws is ended below instead of throwing again each frame.
            tween.completed = true;
        }
        if (tween.completed || tween.target.HasEnded())
            tween.Kill(KillMode::Abandon);
    }
    // Erasing waits until the loop is over, as it would shift the indices. Nested tweens leave the
    // list here too.
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

} // namespace ember::inline engine
