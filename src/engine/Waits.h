#pragma once

#include "base/Event.h"
#include "base/Task.h"

// Tasks that the frame loop ends. Each is first looked at in the frame after the one that made it, and ends cancelled,
// inside the call that cancels, with its token.
namespace ember::inline engine {

Task<> NextFrame(const CancellationToken& token = {});
Task<> DelayFrames(int frames, const CancellationToken& token = {});
Task<> Delay(float seconds, const CancellationToken& token = {});
Task<> DelayUnscaled(float seconds, const CancellationToken& token = {});
// What `condition` throws fails the task.
Task<> WaitUntil(Delegate<bool()> condition, const CancellationToken& token = {});
Task<> WaitWhile(Delegate<bool()> condition, const CancellationToken& token = {});
// After this frame has been drawn, and before its destroyed objects go.
Task<> EndOfFrame(const CancellationToken& token = {});

// The engine's list of the waits above.
class WaitList {
public:
    // Raised after each frame's end-of-frame waits, before its destroyed objects go: for work that would otherwise
    // await `EndOfFrame` every frame and make a task each time.
    Event<> FrameEnded;

    Task<> Add(Delegate<bool()> condition, const CancellationToken& token);
    Task<> AddEndOfFrame(const CancellationToken& token);

    void Poll();
    void EndFrame();

private:
    struct Wait {
        TaskCompletionSource<> source;
        Delegate<bool()> condition;
        int64_t frame;
    };

    std::vector<Wait> _waits;
    std::vector<TaskCompletionSource<>> _endOfFrame;
};

} // namespace ember::inline engine
