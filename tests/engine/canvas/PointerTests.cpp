/*
 * Builds canvases from inline JSON, sends pointer and wheel input through them, and checks which
 * graphic is hit, which button is clicked, and how scroll views and sliders move. Input goes
 * through the fixture's Press, MoveTo, Release and Tap or through the wheel, and the outcome is
 * read from graphic names, a shared click counter and screen rectangles. The screen is 1000 by
 * 1000 with y growing upwards, so {300, 500, 400, 200} spans y 500 to 700. The click counter runs
 * on through a test, so a phase that expects clicks resets it before a later phase counts again.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Template.h"
#include "support/CanvasTest.h"

#include <algorithm>

namespace ember::test {
namespace {

class CanvasPointer : public CanvasTest {
protected:
    // Gives an empty name when nothing is hit, so a miss can be compared like any other result.
    static std::string NameAt(Vec2 point) {
        const Graphic* hit = Canvases().HitTest(point);
        return hit ? hit->Owner().Name() : "";
    }

    void CountClicks(std::string_view path) {
        Get<Button>(path).Clicked += [this] { ++_clicks; };
    }

    // A window of 400 x 400 in the middle of the screen, on 1000 of content with a button at its top.
    ScrollView& ShowList() {
        // First and Rest add up to 1000 in a window of 400, which leaves 600 to scroll. At the
        // start First covers y 500 to 700, against the window's top edge, and Rest runs down to
        // -300.
        Show(R"({"name": "List", "include": "Widgets/ScrollList", "RectTransform": {"size": 400}, "override": {
                  "Content": {"Column": {"spacing": 0}, "children": [
                    {"name": "First", "RectTransform": {"size": [0, 200]}, "Image": {}, "Button": {}},
                    {"name": "Rest", "RectTransform": {"size": [0, 800]}, "Image": {}}]}}})");
        CountClicks("First");
        return Get<ScrollView>("List");
    }

    int _clicks = 0;
};

TEST_F(CanvasPointer, TheTopmostTargetIsHit) {
    // Turned has its pivot at (800, 500). The negative x scale points its 200 of length to the
    // left and the quarter turn then swings that downwards, so it covers y 300 to 500. That is why
    // (800, 350) hits and (800, 650) does not: a test that ignored the mirroring would get both
    // the wrong way round.
    Show(R"({"name": "Mask", "RectTransform": {"size": 100}, "ClipMask": {},
             "children": [{"name": "Clipped", "RectTransform": {"size": 400}, "Image": {}}]},
            {"name": "Turned", "rotation": [0, 0, 90], "scale": [-1, 1, 1],
             "RectTransform": {"position": [300, 0], "size": [200, 20], "pivot": [0, 0.5]}, "Image": {}},
            {"name": "Decoration", "Image": {"hitTarget": false}},
            {"name": "Veil", "CanvasGroup": {"alpha": 0}, "Image": "@panel.Clear"})");
    // An alpha of 0 does not take Veil out of hit testing; switching off the group's pointer
    // blocking does. The point then falls through to Clipped, past Decoration, which comes later
    // in the content but is no hit target.
    EXPECT_EQ(NameAt({500, 500}), "Veil");
    Get<CanvasGroup>("Veil").SetBlocksPointer(false);
    EXPECT_EQ(NameAt({500, 500}), "Clipped");
    // Clipped reaches from 300 to 700, but Mask cuts it to 450 to 550, for hits as well as for
    // drawing.
    EXPECT_EQ(NameAt({600, 500}), "");
    EXPECT_EQ(NameAt({800, 350}), "Turned");
    EXPECT_EQ(NameAt({800, 650}), "");

    Get<CanvasGroup>("Veil").SetBlocksPointer(true);
    // A canvas with its own sorting lifts Clipped above Veil and also out of the clipping by Mask,
    // so (600, 500) now hits it.
    const Handle<Canvas> lift = Named("Clipped").AddComponent<Canvas>();
    lift->SetOverrideSorting(true);
    lift->SetSortingOrder(1);
    EXPECT_EQ(NameAt({600, 500}), "Clipped");
    lift->DestroyComponent();
    // The component's removal is checked after a frame; by then both the old order and the
    // clipping must be back, with the rectangle unchanged.
    Step();
    EXPECT_EQ(NameAt({600, 500}), "Veil");
    EXPECT_TRUE(IsAt("Clipped", {300, 300, 400, 400}));
}

TEST_F(CanvasPointer, ALiftedWidgetIsDrawnAndTappedAboveTheScreenThatCoversItUntilLowered) {
    AddContent("Cover.json", R"({"Canvas": {"sortingOrder": 200}, "children": [{"name": "Veil", "Image": {}}]})");
    Show(R"({"name": "Target", "RectTransform": {"size": 200}, "Image": {}, "Button": {},
             "children": [{"name": "Icon", "RectTransform": {"size": 50}, "Image": {}}]})");
    CountClicks("Target");
    const Handle<SceneObject> cover = Assets().Load<Template>("Cover").Instantiate();
    Step();
    // Items are listed in drawing order, so the graphic found later in the list is painted over
    // the earlier one.
    const auto drawnAbove = [](std::string_view upper, std::string_view lower) {
        std::vector<std::string> names;
        for (const CanvasItem& item : Canvases().Items())
            names.push_back(item.graphic->Owner().Name());
        return std::ranges::find(names, upper) > std::ranges::find(names, lower);
    };
    // Runs before the lift and again after it, so _clicks has to be 0 on entry both times.
    const auto expectCovered = [&] {
        EXPECT_TRUE(drawnAbove("Veil", "Target"));
        EXPECT_EQ(NameAt({500, 500}), "Veil");
        Tap({500, 500});
        EXPECT_EQ(_clicks, 0);
    };
    expectCovered();

    const Handle<Canvas> lift = Named("Target").AddComponent<Canvas>();
    lift->SetOverrideSorting(true);
    // One above the cover's 200 is enough, and the child Icon rises together with Target. Icon
    // covers 475 to 525 and Target 400 to 600, so the three points below fall on Icon, on Target
    // alone and on neither.
    lift->SetSortingOrder(201);
    EXPECT_TRUE(drawnAbove("Target", "Veil"));
    EXPECT_TRUE(drawnAbove("Icon", "Veil"));
    EXPECT_EQ(NameAt({500, 500}), "Icon");
    EXPECT_EQ(NameAt({420, 420}), "Target");
    EXPECT_EQ(NameAt({300, 300}), "Veil");
    Tap({500, 500});
    EXPECT_EQ(std::exchange(_clicks, 0), 1);

    lift->DestroyComponent();
    Step();
    expectCovered();
}

TEST_F(CanvasPointer, AGroupThatIsNotInteractableStopsThePointerButNothingBelowItAnswers) {
    ShowList();
    // The group still takes the hit, which keeps the pointer from reaching what lies behind, but
    // the tap, the drag and the wheel turn that follow must all have no effect.
    const Handle<CanvasGroup> group = Named("List").AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(NameAt({500, 600}), "First");
    Tap({500, 600});
    Press({500, 510});
    for (float y = 530; y <= 680; y += 50)
        MoveTo({500, y});
    Release();
    MoveTo({500, 500});
    GetInput().TurnWheel(-1);
    // A whole second gives any scrolling that was wrongly started the time to show.
    StepSeconds(1);
    EXPECT_EQ(_clicks, 0);
    EXPECT_TRUE(IsAt("First", {300, 500, 400, 200}));

    group->SetInteractable(true);
    Tap({500, 600});
    // One notch of the wheel moves the content by 160, so First goes from 500 to 660.
    GetInput().TurnWheel(-1);
    Step();
    EXPECT_EQ(_clicks, 1);
    EXPECT_TRUE(IsAt("First", {300, 660, 400, 200}));
}

TEST_F(CanvasPointer, AWorldCanvasIsHitThroughItsCamera) {
    AddContent("World.json", R"({"Camera": {"main": true, "fieldOfView": 90}, "children": [
        {"name": "Sign", "position": [0, 0, 10], "Canvas": {"space": "World"}, "RectTransform": {"size": 2}, "Image": {}}]})");
    // On a square screen a view of 90 degrees sees 20 units at distance 10, which makes 50 pixels
    // to the unit. Sign is 2 units wide and so covers 450 to 550: 545 is inside, 555 outside.
    GetScreen().Resize(1000, 1000);
    _root = Assets().Load<Template>("World").Instantiate();
    Step();
    EXPECT_EQ(NameAt({545, 455}), "Sign");
    EXPECT_EQ(NameAt({555, 455}), "");
    // Behind the camera the sign's centre would still project to the middle of the screen, so
    // depth has to be checked as well.
    Named("Sign").SetPosition({0, 0, -10});
    EXPECT_EQ(NameAt({500, 500}), "");
}

TEST_F(CanvasPointer, AClickRisesToTheButtonAndMustEndOnIt) {
    Show(R"({"name": "Group", "CanvasGroup": {}, "children": [
              {"name": "Button", "RectTransform": {"size": 200}, "Image": {}, "Button": {},
               "children": [{"name": "Icon", "RectTransform": {"size": 50}, "Image": {}}]}]})");
    CountClicks("Button");
    // The press lands on Icon and the release on Button beside it, at 580 of 400 to 600. It counts
    // as a click because both rise to the same button.
    Press({500, 500});
    MoveTo({580, 500});
    Release();
    EXPECT_EQ(std::exchange(_clicks, 0), 1);

    // Four attempts follow that must not click: a release outside the button, an interrupted
    // press, a press during which the event system is switched off and on, and a tap in a group
    // that is not interactable. The counter is read once for them all.
    Press({500, 500});
    MoveTo({700, 500});
    Release();
    Press({500, 500});
    GetInput().Interrupt();
    Step();
    Press({500, 500});
    _root->GetComponent<EventSystem>()->SetEnabled(false);
    _root->GetComponent<EventSystem>()->SetEnabled(true);
    Release();
    Get<CanvasGroup>("Group").SetInteractable(false);
    Tap("Icon");
    EXPECT_EQ(_clicks, 0);

    Get<CanvasGroup>("Group").SetInteractable(true);
    // This handler destroys the whole canvas, button included, while the click is still being
    // delivered. The tap must come back from that with the click counted once.
    Get<Button>("Button").Clicked += [this] { _root->DestroyNow(); };
    Tap("Icon");
    EXPECT_EQ(_clicks, 1);
}

TEST_F(CanvasPointer, ADragScrollsInsteadOfClickingAndCoastsToTheEnd) {
    ScrollView& list = ShowList();
    Press({500, 600});
    // A move of 5 is too short to become a drag, so it still clicks and the list stays at its top,
    // which is position 1.
    MoveTo({500, 605});
    Release();
    EXPECT_EQ(std::exchange(_clicks, 0), 1);
    EXPECT_EQ(list.NormalizedPosition().y, 1);

    Press({500, 510});
    // The first move, from 510 to 530, starts the drag without scrolling. The content then follows
    // from 530 to 680, so First moves by 150 and not by 170.
    for (float y = 530; y <= 680; y += 50)
        MoveTo({500, y});
    EXPECT_TRUE(IsAt("First", {300, 650, 400, 200}));
    Release();
    // The release is over First, yet a drag gives no click. The list coasts on to its end, 600 up,
    // where Rest stands on the window's lower edge. Thumb is 160 high because 400 of 1000 is
    // visible.
    StepSeconds(3);
    EXPECT_EQ(_clicks, 0);
    EXPECT_TRUE(IsAt("Rest", {300, 300, 400, 800}));
    EXPECT_TRUE(IsAt("Thumb", {716, 300, 10, 160}));
}

TEST_F(CanvasPointer, TheWheelScrollsAndContentThatShrinksComesBack) {
    ScrollView& list = ShowList();
    MoveTo({500, 500});
    GetInput().TurnWheel(-1);
    Step();
    EXPECT_TRUE(IsAt("First", {300, 660, 400, 200}));

    list.SetScrolls(Vertical, false);
    GetInput().TurnWheel(-1);
    Step();
    EXPECT_TRUE(IsAt("First", {300, 660, 400, 200}));

    // With only 200 of content left in a window of 400, the list must return to its top by itself,
    // even though vertical scrolling is off. The thumb is checked one frame later.
    Named("Rest").SetActive(false);
    Step();
    EXPECT_TRUE(IsAt("First", {300, 500, 400, 200}));
    Step();
    EXPECT_FALSE(Named("Thumb").IsActiveSelf());
}

TEST_F(CanvasPointer, OnlyASliderWithAHandleCanBeDragged) {
    Show(R"({"name": "Volume", "RectTransform": {"anchor": "StretchTop", "size": [0, 100]}, "Image": {},
             "Slider": {"fill": "Level", "handle": "Knob", "maxValue": 10},
             "children": [{"name": "Level"}, {"name": "Knob", "RectTransform": {"size": 50}}]},
            {"name": "Progress", "include": "Widgets/Bar", "RectTransform": {"size": [1000, 100]}})");
    // The first pass drags across Volume, at the top of the screen, and the second across
    // Progress, in the middle. Volume spans 1000 with a maximum of 10, so ending at x 250 gives
    // 2.5. Progress stays at 0.
    for (const float y : {950.f, 500.f}) {
        Press({100, y});
        MoveTo({250, y});
        Release();
    }
    EXPECT_NEAR(Get<Slider>("Volume").Value(), 2.5f, 1e-3f);
    EXPECT_TRUE(IsAt("Level", {0, 900, 250, 100}));
    EXPECT_TRUE(IsAt("Knob", {225, 925, 50, 50}));
    EXPECT_EQ(Get<Slider>("Progress").Value(), 0);
}

} // namespace
} // namespace ember::test
