/*
 * Checks the helpers for scrolling to a row, aligning and measuring rectangles, sizing cameras,
 * typing text and playing clips. Scroll tests share one list of five rows and read the outcome
 * from the height of a row's centre on a screen of 1000 by 1000, whose middle is 500. Timed moves
 * are started, stepped past their duration and then checked, with a counting callback showing when
 * they finished. Moves without a duration must take effect and call back at once.
 */
#include "engine/animation/Animator.h"
#include "engine/canvas/ScrollView.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "foundation/AnimationHelpers.h"
#include "foundation/CameraExtensions.h"
#include "foundation/CanvasExtensions.h"
#include "support/CanvasTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ember {
namespace {

using namespace ScrollRectExtensions;
using testing::ElementsAre;

class CanvasHelpers : public test::CanvasTest {
protected:
    // Five rows of 200 in a window of 400, at `offset` from the middle of the screen.
    ScrollView& ShowList(Vec2 offset = {}) {
        // Braces are doubled because fmt reads single ones as places for the offset. At the start
        // the centres of A to E are at 600, 400, 200, 0 and -200, and 600 can be scrolled.
        Show(fmt::format(R"({{"name": "List", "RectTransform": {{"size": [300, 400], "position": [{}, {}]}},
            "ScrollView": {{}}, "children": [{{"name": "Content", "Column": {{}}, "children": [
                {{"name": "A", "RectTransform": {{"size": [0, 200]}}}}, {{"name": "B", "RectTransform": {{"size": [0, 200]}}}},
                {{"name": "C", "RectTransform": {{"size": [0, 200]}}}}, {{"name": "D", "RectTransform": {{"size": [0, 200]}}}},
                {{"name": "E", "RectTransform": {{"size": [0, 200]}}}}]}}]}})",
                         offset.x, offset.y));
        return Get<ScrollView>("List");
    }

    float HeightOf(std::string_view row) const { return RectOf(row).ScreenRect().Center().y; }

    int _calls = 0;
    // Passed as the completion callback, so _calls tells both whether and when a move reported its
    // end.
    Action _count = [this] { ++_calls; };
};

TEST_F(CanvasHelpers, ScrollingCentresARowButStopsAtTheEnds) {
    ScrollView& list = ShowList();
    // D has to rise by 500, which the 600 of scrolling allows.
    ScrollToCenter(list, RectOf("D"), 0.2f, _count);
    EXPECT_EQ(_calls, 0);
    StepSeconds(0.3f);
    EXPECT_NEAR(HeightOf("D"), 500, 0.01f);
    // Centring A would need the content 100 below its top, so the list stops at position 1. It
    // still reports completion, and without a frame in between.
    ScrollToCenter(list, RectOf("A"), 0, _count);
    EXPECT_EQ(list.NormalizedPosition().y, 1);
    EXPECT_EQ(_calls, 2);

    // With vertical scrolling off the call does nothing, and the callback is not run either.
    list.SetScrolls(Vertical, false);
    ScrollToCenter(list, RectOf("D"), 0, _count);
    EXPECT_EQ(_calls, 2);
    EXPECT_THROW(NormalizeScrollDistance(list, 3, 1), OutOfRangeError);
}

TEST_F(CanvasHelpers, SnappingSkipsOnlyAMoveIntoAnEnd) {
    ScrollView& list = ShowList();
    // The list is already at its top and A could only be centred by going past it, so the move is
    // left out and the callback comes at once. C needs 300 of 600 and is really animated.
    TweenSnapVerticalTo(list, Named("A"), 0.2f, true, _count);
    EXPECT_EQ(_calls, 1);
    TweenSnapVerticalTo(list, Named("C"), 0.2f, true, _count);
    EXPECT_EQ(_calls, 1);
    StepSeconds(0.3f);
    EXPECT_EQ(_calls, 2);
    EXPECT_NEAR(HeightOf("C"), 500, 0.01f);
    SnapTo(list, Named("B"));
    Step();
    EXPECT_NEAR(HeightOf("B"), 500, 0.01f);
}

// The content goes to minus the sum of the view's and the child's local positions, which puts the child on the
// origin of the view's parent: here the middle of the screen, which an offset view's own middle is not.
TEST_F(CanvasHelpers, SnappingPutsTheChildOnTheOriginOfTheViewsParent) {
    ScrollView& list = ShowList({100, 50});
    // The view is at (100, 50) and B's centre at (150, -300) in the content, which add up to (250,
    // -250).
    EXPECT_EQ(GetSnapToPositionToBringChildIntoView(list, Named("B")), Vec2(-250, 250));
    SnapTo(list, Named("B"));
    // Only y is taken over: x stays at -150, half the width of the list, and not the -250 computed
    // above.
    EXPECT_EQ(Vec2(list.Content().Owner().LocalPosition()), Vec2(-150, 250)) << "it scrolls only up and down";
    Step();
    EXPECT_NEAR(HeightOf("B"), 500, 0.01f);
}

TEST_F(CanvasHelpers, RectanglesAreAlignedAndMeasured) {
    using namespace TransformExtensions;
    Show(R"({"name": "Tag", "RectTransform": {"size": [100, 50]}})");
    RectTransform& tag = RectOf("Tag");
    // The right edge lands at 1000 - 10 = 990, so the left one is at 890. The rectangle is checked
    // after the call that throws, which must leave it alone.
    SetAlignWithOffset(tag, Alignment::LowerRight, {-10, 20});
    EXPECT_THROW(SetAlignWithOffset(tag, Alignment{9}, {}), OutOfRangeError);
    EXPECT_TRUE(IsAt("Tag", {890, 20, 100, 50}));

    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(100);
    // The tag's position is its lower right corner, and the camera looks straight at it from one
    // unit away. A size of 100 shows 200 by 200, so the tag fills half the width and a quarter of
    // the height, left of and above the middle.
    camera->Owner().SetPosition(tag.Owner().Position() - Axis::Forward);
    const Rect seen = GetViewportRect(tag, *camera);
    EXPECT_LT(glm::distance(seen.Min(), {0, 0.5f}) + glm::distance(seen.Size(), {0.5f, 0.25f}), 1e-4f);
    EXPECT_TRUE(IsRectCenterVisible(tag, *camera));
    // Now 80 by 80 is visible and the tag is 1.25 views wide. Its centre lies at 0.5 - 0.625 =
    // -0.125, outside on the left.
    camera->SetOrthographicSize(40);
    EXPECT_FALSE(IsRectCenterVisible(tag, *camera));
}

TEST_F(CanvasHelpers, CameraSizesFollowAWideScreen) {
    GetScreen().Resize(2000, 1000);
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    // Half the height comes first and half the width second: 5 and 5 * 2.
    EXPECT_EQ(CameraExtensions::GetOrthoSize(*camera), Vec2(5, 10));
    EXPECT_EQ(CameraExtensions::OrthographicBounds(*camera).size, Vec3(20, 10, 0));
    // The angle is scaled in proportion to the aspect, 60 * 1 / 2 = 30, and not through its
    // tangent.
    CameraExtensions::CalcFOV(*camera, 60, 1);
    EXPECT_EQ(camera->FieldOfView(), 30);
}

TEST_F(CanvasHelpers, TextIsTypedInWholeCharactersAndTags) {
    Show(R"({"name": "Label", "Text": {"text": "wind"}})");
    Text& label = Get<Text>("Label");
    const Tween tween = TextLabelExtensions::TweenText(&label, "л<b>ёд", 0.5f).SetEase(Ease::Linear);
    std::vector<std::string> shown{label.GetText()};
    // Steps frame by frame and keeps each text that differs from the one before.
    while (tween.IsActive())
        if (Step(); label.GetText() != shown.back())
            shown.push_back(label.GetText());
    // New characters replace the old text one by one. Letters of two bytes are never split, a tag
    // arrives whole with the letter after it, and the leftover d goes only at the end.
    EXPECT_THAT(shown, ElementsAre("wind", "лind", "л<b>ёnd", "л<b>ёдd", "л<b>ёд"));
    EXPECT_EQ(TextExtensions::ToOpacity("лёд", 1), "л<color=#00000000>ёд</color>");
}

TEST_F(CanvasHelpers, ClipsAreAwaitedRandomisedAndHeard) {
    AddContent("Bell.json",
               R"({"$type": "AnimatorController", "layers": [{"states": [["Sway", "#Sway"], ["Ring", "#Ring"]]}],
        "$assets": {"Sway": {"$type": "AnimationClip", "length": 100, "loop": true},
                    "Ring": {"$type": "AnimationClip", "length": 0.5, "events": [[0.2, "Strike"]]}}})");
    // Still has a randomizer but no animator, which must pass without an error. One and Two play
    // the same looping clip and must start at different points of it.
    Show(
        R"({"name": "One", "AnimationRandomizer": {}, "AnimationOnEventAdapter": {}, "Animator": {"controller": "Bell"}},
             {"name": "Two", "AnimationRandomizer": {}, "Animator": {"controller": "Bell"}},
             {"name": "Still", "AnimationRandomizer": {}})");
    Step();
    Animator& one = Get<Animator>("One");
    EXPECT_NE(one.CurrentState().normalizedTime, Get<Animator>("Two").CurrentState().normalizedTime);

    std::vector<std::string> heard;
    Get<AnimationOnEventAdapter>("One").OnAnimationEvent += [&](const std::string& id) { heard.push_back(id); };
    const Task<> ring = UIAnimationUtils::PlayClipAsync(one, "Ring");
    // Ring lasts 0.5 seconds, so it is pending after 0.4 and done within the next 0.2. Its event
    // at 0.2 must be heard exactly once.
    StepSeconds(0.4f);
    EXPECT_TRUE(ring.IsPending());
    Await(ring, 0.2f);
    EXPECT_THAT(heard, ElementsAre("Strike"));

    // An unknown clip gives a task that is already finished, so whoever awaits it is not left
    // hanging, and logs a single error.
    EXPECT_FALSE(UIAnimationUtils::PlayClipAsync(one, "Crack").IsPending());
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Animator One : clip not found: Crack"));
}

} // namespace
} // namespace ember
