/*
 * Feeds presses, moves, keys and wheel turns into an Input and checks what each frame shows of
 * them. Events wait until BeginFrame, which turns them into the state that the getters report for
 * that frame. The tests therefore send events first, then begin frames and look at the result.
 */
#include "engine/input/Input.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::ElementsAre;
using enum TouchPhase;

// Begins frames until no touch is left, noting the first touch's phase in each. The cap of 10 ends
// the loop if a touch is never lifted, so a test fails instead of hanging.
std::vector<TouchPhase> PhasesUntilLifted(Input& input) {
    std::vector<TouchPhase> phases;
    for (input.BeginFrame(); !input.Touches().empty() && phases.size() < 10; input.BeginFrame())
        phases.push_back(input.Touches()[0].phase);
    return phases;
}

TEST(Input, ADragGoesThroughEveryPhase) {
    Input input;
    input.Move({1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_EQ(input.PointerPosition(), Vec2(1, 1));

    // The press takes the next frame alone, so the pointer stays at (10, 10). Both moves reach the
    // frame after as one, with a delta of (15, 11) - (10, 10) = (5, 1).
    input.Press({10, 10});
    input.Move({12, 10});
    input.Move({15, 11});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 10));

    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, Moved);
    EXPECT_EQ(input.Touches()[0].delta, Vec2(5, 1));

    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, Stationary);
    EXPECT_EQ(input.Touches()[0].delta, Vec2(0, 0));

    input.Release({15, 11});
    input.Move({99, 99});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.IsPointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(15, 11));
}

TEST(Input, ClicksFasterThanAFrameAreNotLost) {
    Input input;
    for (int click = 0; click < 2; ++click) {
        input.Press({5, 5});
        input.Release({5, 5});
    }
    EXPECT_THAT(PhasesUntilLifted(input), ElementsAre(Began, Ended, Began, Ended));
}

TEST(Input, AnInterruptionCancelsTheTouchAndItsReleaseIsNoTap) {
    Input input;
    input.PressKey(Key::Space);
    input.Press({5, 5});
    input.Interrupt();
    // The touch is already canceled, so this late release adds no Ended phase.
    input.Release({5, 5});
    EXPECT_THAT(PhasesUntilLifted(input), ElementsAre(Began, Canceled));
    EXPECT_FALSE(input.IsKeyHeld(Key::Space));
}

TEST(Input, ASecondFingerCountsOnlyWithMultiTouch) {
    for (const bool enabled : {false, true}) {
        Input input;
        input.SetMultiTouchEnabled(enabled);
        input.Press({1, 1});
        input.Press({2, 2}, 1);
        input.BeginFrame();
        EXPECT_EQ(input.Touches().size(), enabled ? 2u : 1u);
        EXPECT_EQ(input.PointerPosition(), Vec2(1, 1));
    }
}

TEST(Input, AHeldKeyRepeatsAsKeystrokesButGoesDownOnce) {
    Input input;
    input.PressKey(Key::Escape);
    input.TurnWheel(1);
    input.TurnWheel(2);
    input.Type("я");
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(Key::Escape));
    EXPECT_EQ(input.Wheel(), 3);
    EXPECT_EQ(input.TypedText(), "я");

    // A second press with no release between is a repeat: a keystroke, but not a key going down.
    input.PressKey(Key::Escape);
    input.BeginFrame();
    EXPECT_FALSE(input.KeyWentDown(Key::Escape));
    EXPECT_EQ(input.Keystrokes().size(), 1u);
    EXPECT_EQ(input.Wheel(), 0);
    EXPECT_EQ(input.TypedText(), "");

    input.ReleaseKey(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentUp(Key::Escape));
}

} // namespace
} // namespace ember
