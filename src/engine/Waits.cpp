/*
 * Turns conditions into tasks that the frame loop completes. The free functions add to the
 * WaitList service, where Poll tests conditions and EndFrame ends the other list. Completing a
 * source may resume code that adds new waits, so both methods guard their lists against growth.
 */
#include "engine/Waits.h"

#include "engine/Engine.h"
#include "engine/FrameTime.h"

namespace ember::inline engine {

Task<> NextFrame(const CancellationToken& token) {
    // Poll takes an empty condition as met.
    return WaitUntil({}, token);
}

Task<> DelayFrames(int frames, const CancellationToken& token) {
    return WaitUntil([end = Time().FrameCount() + frames] { return Time().FrameCount() >= end; }, token);
}

Task<> Delay(float seconds, const CancellationToken& token) {
    // Negated so that a NaN delay ends at the first poll instead of never.
    return WaitUntil([end = Time().Now() + seconds] { return !(Time().Now() < end); }, token);
}

Task<> DelayUnscaled(float seconds, const CancellationToken& token) {
    return WaitUntil([end = Time().UnscaledNow() + seconds] { return !(Time().UnscaledNow() < end); }, token);
}

Task<> WaitUntil(Delegate<bool()> condition, const CancellationToken& token) {
    return Engine::Service<WaitList>().Add(std::move(condition), token);
}

Task<> WaitWhile(Delegate<bool()> condition, const CancellationToken& token) {
    // The lambda hides the inner delegate from Poll's own check for a lost target, so that check
    // is made here.
    return WaitUntil([condition] { return condition.IsTargetGone() ? throw CancelledError() : !condition(); }, token);
}

Task<> EndOfFrame(const CancellationToken& token) {
    return Engine::Service<WaitList>().AddEndOfFrame(token);
}

Task<> WaitList::Add(Delegate<bool()> condition, const CancellationToken& token) {
    const TaskCompletionSource<> source;
    source.CancelWith(token);
    _waits.push_back({source, std::move(condition), Time().FrameCount()});
    return source.GetTask();
}

Task<> WaitList::AddEndOfFrame(const CancellationToken& token) {
    const TaskCompletionSource<> source = _endOfFrame.emplace_back();
    source.CancelWith(token);
    return source.GetTask();
}

void WaitList::Poll() {
    const int64_t frame = Time().FrameCount();
    // Waits are appended as the frame count rises, so the first one from this frame ends the loop,
    // and those added during it stay for later.
    for (size_t i = 0; i < _waits.size() && _waits[i].frame < frame; ++i) {
        // A copy, because the resumed task may add to the list.
        const Wait wait = _waits[i];
        if (!wait.source.IsPending())
            continue;
        try {
            if (wait.source.IsAbandoned() || wait.condition.IsTargetGone())
                wait.source.TrySetCancelled();
            else if (!wait.condition || wait.condition())
                wait.source.TrySetResult();
        } catch (...) {
            wait.source.TrySetException(std::current_exception());
        }
    }
    // Erasing waits until the loop is over, so that indices stay valid.
    std::erase_if(_waits, [](const Wait& wait) { return !wait.source.IsPending(); });
}

void WaitList::EndFrame() {
    // Taking the list out first puts waits added by resumed tasks into the next frame's end.
    for (const TaskCompletionSource<>& source : std::exchange(_endOfFrame, {}))
        source.TrySetResult();
    FrameEnded();
}

} // namespace ember::inline engine
