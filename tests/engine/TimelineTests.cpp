/*
 * Plays a small timeline from JSON and checks the objects it drives at chosen times. The
 * template's director starts without a call to play it, finds its tracks' targets by name among
 * its children and moves its playhead as frames pass. Tests can also step it directly or set its
 * time, which shows on the objects at the next evaluation.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineDirector.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

using TimelineTest = test::EngineTest;

// A lantern that lights between 1 s and 2 s while a cart rolls from x 0 to x 4 over the first two seconds.
constexpr std::string_view Yard = R"({"TimelineDirector": {"timeline": "#Show"},
    "children": [{"name": "Lantern", "active": false}, {"name": "Cart"}],
    "$assets": {
      "Show": {"$type": "Timeline", "duration": 3, "tracks": [
        {"$type": "ActivationTrack", "binding": "Lantern", "clips": [{"name": "Lit", "start": 1, "end": 2}]},
        {"$type": "AnimationTrack", "binding": "Cart", "clips": [{"name": "Roll", "start": 0, "end": 2, "clip": "#Roll"}]}]},
      "Roll": {"$type": "AnimationClip", "ease": "Linear", "tracks": {"position": [[0, 0], [2, [4, 0, 0]]]}}}})";

TEST_F(TimelineTest, TracksFollowThePlayheadAndTheEndIsHeld) {
    AddContent("Yard.json", Yard);
    const Handle<TimelineDirector> director = Assets().Load<Template>("Yard").Instantiate<TimelineDirector>();
    const Handle<SceneObject> lantern = director->Owner().Find("Lantern");
    const Handle<SceneObject> cart = director->Owner().Find("Cart");

    StepSeconds(0.5f);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FALSE(lantern->IsActiveSelf());
    // The cart covers 4 in 2 s, so 0.5 s puts it at x 1; the tolerance takes up a frame more or
    // less.
    EXPECT_NEAR(cart->Position().x, 1, 0.05f);

    StepSeconds(1);
    EXPECT_TRUE(lantern->IsActiveSelf());
    StepSeconds(1);
    EXPECT_FALSE(lantern->IsActiveSelf());
    // At about 2.5 s the roll is over, and the cart has to rest exactly on its last key, not a
    // frame short of it.
    EXPECT_EQ(cart->Position().x, 4);

    // Held at the end, and still evaluated: a playhead set back shows that time again.
    StepSeconds(2);
    EXPECT_EQ(director->Time(), director->Duration());
    director->SetTime(1.5);
    Step();
    EXPECT_TRUE(lantern->IsActiveSelf());
    // At 1.5 s the cart is at 1.5 * 2 = 3, and the frame stepped since may have carried it a
    // little further.
    EXPECT_NEAR(cart->Position().x, 3, 0.1f);
}

TEST_F(TimelineTest, OneLongFrameLandsWhereShortOnesWould) {
    AddContent("Yard.json", Yard);
    const Handle<TimelineDirector> director = Assets().Load<Template>("Yard").Instantiate<TimelineDirector>();
    Step();
    director->Step(1.25);
    EXPECT_TRUE(director->Owner().Find("Lantern")->IsActiveSelf());
    // The single step jumps across the lantern's start at 1 s and must still light it. The cart
    // gains 1.25 * 2 = 2.5, plus one frame's roll at the same speed.
    EXPECT_NEAR(director->Owner().Find("Cart")->Position().x, 2.5f + 4 * FrameSeconds / 2, 0.05f);
}

TEST_F(TimelineTest, AClipOutsideTheTimelineIsRefused) {
    AddContent("Bad.json", R"({"$type": "Timeline", "duration": 1, "tracks": [
        {"$type": "ActivationTrack", "clips": [{"name": "Late", "start": 0.5, "end": 2}]}]})");
    // The clip starts inside the timeline but ends at 2, past the duration of 1, and that alone
    // makes the load throw.
    EXPECT_THROW(Assets().Load<Timeline>("Bad"), Error);
}

} // namespace
} // namespace ember
