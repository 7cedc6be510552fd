/*
 * Checks the order and timing of callbacks that GameLoopHelper runs on the engine's frames:
 * listeners, timers, delayed actions, routines and work queued from other threads. The fixture
 * installs the helper's host, callbacks write words into a shared trace, and the tests step frames
 * and compare the trace. The last test takes the host away to show what each call does without it.
 */
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "session/GameLoopHelper.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace ember::session {
namespace {

using namespace GameLoopHelper;
using testing::ElementsAre;
using testing::IsEmpty;

// The token goes into the wait, so a routine stopped within its two frames never reaches the
// throw.
Task<> FailAfterTwoFrames(CancellationToken token) {
    co_await DelayFrames(2, token);
    throw Error("derailed");
}

class GameLoop : public test::EngineTest {
protected:
    GameLoop() { Initialize(); }

    Action Note(std::string word) {
        return [this, word] { _trace.push_back(word); };
    }
    std::vector<std::string> TakeTrace() { return std::exchange(_trace, {}); }

    std::vector<std::string> _trace;
};

TEST_F(GameLoop, AFrameRunsListenersTickTimersThenWorkFromOtherThreads) {
    // The thread is joined before the frame starts, so its callback is surely queued by then. The
    // rest is registered out of order, so the trace reflects the phases of a frame and not the
    // order of registration.
    std::thread([this] { AddCallbackToMainThread([this] { _trace.push_back("queued"); }); }).join();
    AddOnGUIListener(Note("display"));
    AddOnLateUpdateListener(Note("late"));
    AddTimer(1, Note("timer"));
    AddTikTakListener(Note("tick"));
    AddOnUpdateListener(Note("update"));
    _engine->Step(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("update", "tick", "timer", "queued", "late", "display"));
}

TEST_F(GameLoop, TicksCatchUpOneAFrame) {
    AddTikTakListener(Note("tick"));
    // 2.5 seconds owe two ticks, but a frame delivers one at most; the second follows in a later
    // frame.
    _engine->Step(2.5f);
    EXPECT_EQ(_trace.size(), 1u);
    Step(10);
    EXPECT_EQ(_trace.size(), 2u);
}

TEST_F(GameLoop, TimersEndAtTheirDueTimeOrWhenStopped) {
    // Both times come out as 2.00s, so this timer fires once, at 2 s, and is then over.
    const auto once = AddTimer(2, 5, Note("once"));
    AddTimer(1.5f, Note("left"), "lamps");
    AddTimer(1.5f, Note("right"), "lamps");
    EXPECT_EQ(once->ToString(), "durationTime:2.00s., interval:2.00s.");
    StopTimer("");
    // The lamps repeat at 1.5 and 3.0 s, with "once" between them at 2. Stopping their shared tag
    // ends both, so the next 8 seconds add nothing.
    StepSeconds(3.2f);
    StopTimer("lamps");
    StepSeconds(8);
    EXPECT_THAT(TakeTrace(), ElementsAre("left", "right", "once", "left", "right"));
}

TEST_F(GameLoop, DelayedActionsFollowTheirClockAndToken) {
    const CancellationSource regret;
    Time().SetTimeScale(0);
    ExecuteAfter(1, Note("scaled"));
    // The final false selects real time, which runs on while the time scale is 0. The scaled
    // action needs its whole second after the scale returns to 1.
    ExecuteAfter(1, Note("real"), {}, false);
    ExecuteAfter(1, Note("cancelled"), regret.Token(), false);
    ExecuteInNextFrame(Note("next frame"));
    regret.Cancel();
    StepSeconds(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("next frame", "real"));
    Time().SetTimeScale(1);
    StepSeconds(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("scaled"));
}

TEST_F(GameLoop, RoutinesCanBeStoppedAndTheirFailuresCaught) {
    const auto noteEnd = [this](std::exception_ptr failure) {
        _trace.push_back(failure ? MessageOf(failure) : "ended");
    };
    // Wrapped in a lambda, this run is not matched by the StopCoroutine call below, which looks
    // for the bound function. So it lives on to fail in its second frame, after the one-frame
    // routine has ended. The stopped run reports no end at all.
    StartSafeCoroutine([](CancellationToken token) { return FailAfterTwoFrames(token); }, noteEnd);
    StartSafeCoroutine([](CancellationToken token) { return NextFrame(token); }, noteEnd);
    StartSafeCoroutine(Bind<&FailAfterTwoFrames>(), noteEnd);
    StopCoroutine(Bind<&FailAfterTwoFrames>());
    StartCoroutine(Bind<&FailAfterTwoFrames>(), "doomed");
    StopCoroutine("doomed");
    Step(4);
    EXPECT_THAT(TakeTrace(), ElementsAre("ended", "derailed"));
}

TEST_F(GameLoop, WithoutAHostCallsAreIgnored) {
    // Restarting drops the host that the constructor installed. Most calls then do nothing, and
    // AddTimer returns null, but handing work to the main thread throws, so it cannot get lost
    // unnoticed.
    RestartEngine();
    AddOnUpdateListener(Note("update"));
    ExecuteInNextFrame(Note("next frame"));
    EXPECT_EQ(AddTimer(0, Note("timer")), nullptr);
    EXPECT_THROW(AddCallbackToMainThread([] {}), MissingObjectError);
    Step(2);
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

} // namespace
} // namespace ember::session
