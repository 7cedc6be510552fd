/*
 * Checks where rectangles end up on a canvas under anchors, rows, columns, grids and size fitters,
 * and that they follow later changes. Scenes are built from JSON, changed through their
 * components, and compared with expected rectangles given as left, bottom, width and height, y
 * growing upwards. Unless a test resizes it, the screen is 1000 by 1000. Most changes are followed
 * by a Step, which lets layout run before the next check. Two small components defined here, one
 * that counts its measurements and one that disturbs another rectangle, exercise the layout pass
 * itself.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "support/CanvasTest.h"

namespace ember::test {
namespace {

using CanvasLayout = CanvasTest;

// Like wrapped text: the narrower it is, the taller.
class Paragraph : public CanvasComponent, public ILayoutSource {
public:
    // The height is worked out from the current width, so the width must be settled before the
    // vertical axis is measured: 1000 wide gives 8, 200 wide gives 40.
    LayoutSize Measure(LayoutAxis axis) override {
        ++measured;
        return {0, axis == Horizontal ? 800 : 8000 / GetRect().width};
    }

    // Counts calls for both axes; a test sets it to zero and later reads how many came since.
    int measured = 0;
};

// A layout that, when it is first arranged, changes the size of some other rectangle, as a widget that follows another
// one may.
class Resizer : public LayoutGroup {
public:
    LayoutSize Measure(LayoutAxis) override { return {}; }
    // The exchange clears the target before the size is set, so the change happens once and later
    // passes leave the layout alone.
    void Arrange(LayoutAxis axis) override {
        if (axis == Horizontal && target)
            std::exchange(target, nullptr)->SetSizeDelta({60, 30});
    }

    // Not owned; null means that there is nothing left to change.
    RectTransform* target = nullptr;
};

TEST_F(CanvasLayout, AnchorsPlaceRectanglesAndFollowTheScreen) {
    Show(R"({"name": "Corner", "RectTransform": {"anchor": "TopRight", "size": [100, 50], "margin": 10}},
            {"name": "Bare", "children": [
              {"name": "Bar", "RectTransform": {"anchor": "StretchBottom", "size": [0, 80], "margin": [20, 0], "maxSize": [1200, 0]},
               "children": [{"name": "Half", "RectTransform": {"anchor": [0.5, 0, 1, 1]}}]}]})");
    // The margin of 10 is kept from the top right: 1000 - 10 - 100 = 890 and 1000 - 10 - 50 = 940.
    // The bar loses 20 at either side.
    EXPECT_TRUE(IsAt("Corner", {890, 940, 100, 50}));
    EXPECT_TRUE(IsAt("Bar", {20, 0, 960, 80}));

    GetScreen().Resize(2000, 500);
    Step();
    EXPECT_TRUE(IsAt("Corner", {1890, 440, 100, 50}));
    // Stretching would make the bar 1960 wide, but its maximum holds it to 1200, centred from 400
    // to 1600; its right half starts at 1000.
    EXPECT_TRUE(IsAt("Half", {1000, 0, 600, 80}));
    EXPECT_EQ(RectOf("Half").WorldCorners()[2], Vec3(1600, 80, 0));
}

TEST_F(CanvasLayout, MovingTheObjectMovesTheAnchoredPosition) {
    Show(R"({"name": "Pin", "RectTransform": {"anchor": "BottomLeft", "size": 10}},
            {"name": "Box", "RectTransform": {"anchor": "TopRight", "size": 200}})");
    Named("Pin").SetPosition({300, 400, 0});
    EXPECT_EQ(RectOf("Pin").AnchoredPosition(), Vec2(300, 400));
    GetScreen().Resize(1200, 1000);
    Step();
    EXPECT_TRUE(IsAt("Pin", {300, 400, 10, 10}));

    Named("Pin").SetParent(&Named("Box"), Keep::World);
    EXPECT_TRUE(IsAt("Pin", {300, 400, 10, 10}));
    // The box now stands at (1000, 800), so this offset is measured from there. Keep::Local
    // carries the offset over to the new parent, and the pin lands at (5, 5) of the screen.
    RectOf("Pin").SetAnchoredPosition({5, 5});
    Named("Pin").SetParent(_root, Keep::Local);
    EXPECT_TRUE(IsAt("Pin", {5, 5, 10, 10}));
}

TEST_F(CanvasLayout, AScreenRectangleComesIntoLocalUnitsCornerByCorner) {
    Show(R"({"name": "Box", "RectTransform": {"anchor": "TopRight", "size": 200}},
            {"name": "Spot", "RectTransform": {"anchor": "BottomLeft", "size": [40, 20]}})");
    Named("Box").SetLocalScale({2, -0.5f, 1}); // flipped upside down, so that the corners come back swapped
    Named("Spot").SetPosition({300, 400, 0});
    const Rect spot = RectOf("Spot").ScreenRect();
    const std::optional<ScreenToPlaneMap> toBox = RectOf("Box").ScreenToLocalMap();
    ASSERT_TRUE(toBox);
    const std::optional<Rect> local = (*toBox)(spot);
    ASSERT_TRUE(local);
    const Vec2 first = *RectOf("Box").ScreenToLocal(spot.Min());
    const Vec2 second = *RectOf("Box").ScreenToLocal(spot.Max());
    // The negative scale turns the lower screen corner into the upper local one, so the corners
    // are sorted before comparing. Scales of 2 and 0.5 turn 40 by 20 pixels into 20 by 40 local
    // units.
    EXPECT_EQ(*local, Rect::FromCorners(glm::min(first, second), glm::max(first, second)));
    EXPECT_NEAR(local->width, 20, 1e-3f);
    EXPECT_NEAR(local->height, 40, 1e-3f);
}

// The root is kept between frames, so each change above a canvas must be seen: a move, a canvas added above, and that
// canvas gone again.
TEST_F(CanvasLayout, ACanvasFindsItsRootAgainWheneverTheTreeAboveItChanges) {
    Show(R"({"name": "Panel", "children": [{"name": "Inner", "Canvas": {}, "RectTransform": {}}]})");
    const Canvas& inner = Get<Canvas>("Panel/Inner");
    SceneObject& panel = Named("Panel");
    EXPECT_EQ(&inner.Root(), _root->GetComponent<Canvas>().Get());

    // Nothing above the panel holds a canvas now, so the inner one must become its own root at
    // once, with no frame in between.
    panel.SetParent({}, Keep::World);
    EXPECT_TRUE(inner.IsRoot());
    const Handle<Canvas> above = panel.AddComponent<Canvas>();
    EXPECT_EQ(&inner.Root(), above.Get());
    EXPECT_EQ(inner.Space(), CanvasSpace::Overlay);

    above->DestroyComponent();
    Step();
    EXPECT_TRUE(inner.IsRoot());
    panel.SetParent(_root, Keep::World);
    EXPECT_EQ(&inner.Root(), _root->GetComponent<Canvas>().Get());
}

TEST_F(CanvasLayout, TheReferenceSizeAlwaysFitsAndACameraCanvasFillsItsView) {
    AddContent("Far.json", R"({"position": [0, -10000, 0], "Camera": {"orthographic": true}})");
    AddContent("Screen.json", R"({"Canvas": "@layout.canvas",
        "children": [{"name": "Corner", "RectTransform": {"anchor": "TopRight", "size": 192}}]})");
    const Handle<Camera> camera = Assets().Load<Template>("Far").Instantiate<Camera>();
    _root = Assets().Load<Template>("Screen").Instantiate();
    _root->GetComponent<Canvas>()->SetCameraSpace(*camera, 1);

    for (const Vec2Int& screen : {Vec2Int(540, 810), Vec2Int(1600, 900), Vec2Int(400, 1000)}) {
        GetScreen().Resize(screen.x, screen.y);
        Step();
        // The smaller of the two ratios is the scale, so 1280 by 1920 units fit on every screen:
        // the sides come to 81, 90 and 60 pixels.
        const float side = 192 * std::min(screen.x / 1280.f, screen.y / 1920.f);
        EXPECT_TRUE(IsAt("Corner", {screen.x - side, screen.y - side, side, side}));
        // The third coordinate is the distance from the camera, 1 as given to SetCameraSpace; the
        // first two put the corner at the top right of the view.
        EXPECT_LT(glm::distance(camera->WorldToViewportPoint(RectOf("Corner").WorldCorners()[2]), Vec3(1)), 1e-3f);
    }
}

TEST_F(CanvasLayout, ARowSharesOutSpareRoomAndShrinksTowardsMinimums) {
    Show(
        R"({"name": "Row", "RectTransform": {"anchor": "BottomLeft", "size": [1000, 100]}, "Row": {"padding": 10, "spacing": 20},
             "children": [
               {"name": "Icon", "RectTransform": {"size": 40}},
               {"name": "Once", "LayoutElement": {"minimum": [50, 0], "preferred": [100, 20], "flexible": [1, 0]}},
               {"name": "Badge", "RectTransform": {"size": 10}, "LayoutElement": {"ignore": true}},
               {"name": "Thrice", "LayoutElement": {"preferred": [400, 20], "flexible": [3, 1]}}]})");
    // Padding and two gaps leave 940 for the three children in the row. They prefer 540, and the
    // spare 400 is shared 1 to 3, giving 200 and 700. The ignored badge takes no room and stays
    // centred.
    EXPECT_TRUE(IsAt("Icon", {10, 30, 40, 40}));
    EXPECT_TRUE(IsAt("Once", {70, 40, 200, 20}));
    EXPECT_TRUE(IsAt("Thrice", {290, 10, 700, 80}));
    EXPECT_TRUE(IsAt("Badge", {495, 45, 10, 10}));

    // Now 315 is left, against minimums of 90 and preferred widths of 540. The 225 above the
    // minimums is half of what is wanted, so Once gets 50 + 25 and Thrice 200.
    RectOf("Row").SetSize(Horizontal, 375);
    RectOf("Row").ResolveLayout();
    EXPECT_TRUE(IsAt("Once", {70, 40, 75, 20}));
    EXPECT_TRUE(IsAt("Thrice", {165, 10, 200, 80}));

    Named("Once").GetComponent<LayoutElement>()->DestroyComponent();
    Step();
    Named("Once").AddComponent<LayoutElement>()->SetPreferredSize({100, 20});
    Step();
    // Once holds its full 100 here, which leaves 315 - 40 - 100 = 175 for Thrice.
    EXPECT_TRUE(IsAt("Thrice", {190, 10, 175, 80}));
}

TEST_F(CanvasLayout, AFittedColumnFollowsItsChildrenWithinTheFrame) {
    Show(R"({"name": "List", "RectTransform": {"anchor": "TopLeft", "size": [400, 0]}, "Column": {"spacing": 10},
             "ContentSizeFitter": {"vertical": "Preferred"}, "children": [
               {"name": "A", "RectTransform": {"size": [0, 30]}},
               {"name": "Inner", "Column": {}, "children": [{"name": "B", "RectTransform": {"size": [100, 50]}}]}]})");
    EXPECT_TRUE(IsAt("List", {0, 910, 400, 90}));
    EXPECT_TRUE(IsAt("B", {150, 910, 100, 50}));

    const Handle<SceneObject> copy = Named("B").Clone(&Named("Inner"));
    Named("A").SetAsLastSibling();
    Step();
    // Two copies of 50, a gap of 10 and A's 30 make the list 140 high, and A, now last, sits at
    // its bottom.
    EXPECT_TRUE(IsAt("A", {0, 860, 400, 30}));

    copy->DestroyNow();
    Named("A").SetActive(false);
    Step();
    // A hidden child gives up its gap as well as its height, so only B's 50 remains.
    EXPECT_TRUE(IsAt("List", {0, 950, 400, 50}));

    Named("List").SetActive(false);
    // Resized while the list is inactive, to show that the change is picked up once the list is
    // active again.
    RectOf("B").SetSizeDelta({100, 70});
    Step();
    Named("List").SetActive(true);
    Step();
    EXPECT_TRUE(IsAt("List", {0, 930, 400, 70}));
}

TEST_F(CanvasLayout, HeightFollowsWidthAndNothingUnchangedIsMeasuredAgain) {
    Show(
        R"({"name": "Page", "Column": {}, "children": [{"name": "Words"}, {"name": "Next", "RectTransform": {"size": [0, 30]}}]})");
    const Handle<Paragraph> words = Named("Words").AddComponent<Paragraph>();
    Step();
    EXPECT_TRUE(IsAt("Next", {0, 962, 1000, 30}));
    GetScreen().Resize(200, 1000);
    Step();
    EXPECT_TRUE(IsAt("Next", {0, 930, 200, 30}));

    // Neither a taller sibling nor a moved page alters the paragraph's width, so its earlier
    // measurements must still serve.
    words->measured = 0;
    RectOf("Next").SetSizeDelta({0, 60});
    RectOf("Page").SetAnchoredPosition({0, -100});
    Step(3);
    EXPECT_TRUE(IsAt("Next", {0, 800, 200, 60}));
    EXPECT_EQ(words->measured, 0);
}

TEST_F(CanvasLayout, AGridWrapsToItsWidth) {
    Show(R"({"name": "Grid", "RectTransform": {"anchor": "StretchTop"}, "ContentSizeFitter": {"vertical": "Preferred"},
             "Grid": {"cellSize": [300, 100], "spacing": 50},
             "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"}]})");
    // Three cells and two gaps fill exactly 1000, so the third still fits and the fourth wraps.
    EXPECT_TRUE(IsAt("3", {700, 900, 300, 100}));
    EXPECT_TRUE(IsAt("4", {0, 750, 300, 100}));
    GetScreen().Resize(400, 1000);
    Step();
    // One column remains: 4 * 100 + 3 * 50 = 550 high, with the cells centred in the 400.
    EXPECT_TRUE(IsAt("Grid", {0, 450, 400, 550}));
    EXPECT_TRUE(IsAt("4", {50, 450, 300, 100}));
}

TEST_F(CanvasLayout, ALayoutMarkedByALaterSiblingIsStillLaidOut) {
    Show(R"({"name": "Page", "children": [
              {"name": "List", "RectTransform": {"anchor": "StretchLeft", "size": [200, 0]}, "Row": {}, "children": [
                {"name": "First", "RectTransform": {"size": 30}}, {"name": "Second", "RectTransform": {"size": 30}}]},
              {"name": "Follower", "RectTransform": {}}]})");
    EXPECT_TRUE(IsAt("Second", {30, 485, 30, 30}));

    // The list has been laid out already when the follower, after it on the page, grows its first line.
    Named("Follower").AddComponent<Resizer>()->target = &RectOf("First");
    Step(2);
    EXPECT_TRUE(IsAt("First", {0, 485, 60, 30}));
    EXPECT_TRUE(IsAt("Second", {60, 485, 30, 30}));
}

} // namespace
} // namespace ember::test
