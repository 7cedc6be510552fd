/*
 * These tests check the shared interface helpers against a simulated screen and clock: the drag
 * threshold, image fades, and the fades of an overlay that several parties may hide.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Screen.h"
#include "support/CanvasTest.h"
#include "ui/EventSystemContainer.h"
#include "ui/UIUtils.h"

namespace ember::ui {
namespace {

using Utilities = test::CanvasTest;

TEST_F(Utilities, TheDragThresholdIsAHundredthOfTheDiagonalWhileTheTweakIsOn) {
    Show(R"({"name": "Events", "EventSystem": {}, "EventSystemContainer": {"eventSystem": "."}})");
    GetScreen().Resize(1080, 1920);
    // The diagonal of 1080 by 1920 is 2202.9 pixels, cut down to 2202. A hundredth of it, about
    // 22.02, is rounded up to a threshold of 23.
    EXPECT_EQ(UIUtils::GetScreenDiagonalInPixels(), 2202);
    UIUtils::SetThresholdTweakOn(true);
    EXPECT_EQ(EventSystemContainer::GetEventSystem()->DragThreshold(), 23);
    UIUtils::SetThresholdTweakOn(false);
    EXPECT_EQ(EventSystemContainer::GetEventSystem()->DragThreshold(), 10);
}

TEST_F(Utilities, AFadeEndsOnItsAlphaExactlyAndAtOnceWithoutATime) {
    Show(R"({"name": "Icon", "Image": {"color": "#FF8000"}})");
    const Handle<Image> icon = &Get<Image>("Icon");
    const Task<> instant = ImageExtensions::DoFadeRoutine(icon, 0.25f, 0, {});
    // With no duration the task is finished when the call returns, with the alpha set and the
    // other channels untouched.
    EXPECT_FALSE(instant.IsPending());
    EXPECT_EQ(icon->GetColor(), (Color{1, 128.f / 255, 0, 0.25f}));

    const Task<> fade = ImageExtensions::DoFadeRoutine(icon, 1, 0.5f, {});
    // Starting the fade does not move the alpha yet; the change comes with the frames.
    EXPECT_EQ(icon->GetColor().a, 0.25f);
    StepSeconds(0.25f);
    EXPECT_GT(icon->GetColor().a, 0.5f);
    EXPECT_LT(icon->GetColor().a, 1);
    Await(fade);
    EXPECT_EQ(icon->GetColor(), (Color{1, 128.f / 255, 0, 1}));
    EXPECT_EQ(UIUtils::Int2Color(0xFF8000), (Color{1, 128.f / 255, 0, 1}));
}

TEST_F(Utilities, AnOverlayFadesOutForTheFirstWhoHidesItAndBackForTheLastWhoLets) {
    Show(R"({"name": "Overlay", "CanvasGroup": {}})");
    const Handle<CanvasGroup> group = &Get<CanvasGroup>("Overlay");
    // The number is how many are hiding the overlay now. At 2 someone has hidden it already, so no
    // fade starts; the one that goes from 0 to 1 starts it.
    EXPECT_FALSE(UIUtils::TweenHideOverlayElement(2, group, {}, 0.2f).IsActive());
    Tween fade = UIUtils::TweenHideOverlayElement(1, group, {}, 0.2f);
    // One is still hiding it, so nothing is shown, and the fade handed in must run on: the alpha
    // still reaches 0.
    EXPECT_FALSE(UIUtils::TweenShowOverlayElement(1, group, fade, 0.2f).IsActive());
    StepSeconds(0.3f);
    EXPECT_EQ(group->Alpha(), 0);

    fade = UIUtils::TweenShowOverlayElement(0, group, fade, 0.2f);
    StepSeconds(0.1f);
    const Tween again = UIUtils::TweenShowOverlayElement(0, group, fade, 0.2f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(group->Alpha(), 1) << "the fade that was running completes";
    EXPECT_FALSE(again.IsActive()) << "and an opaque group needs no other";
}

} // namespace
} // namespace ember::ui
