/*
 * Each test builds a widget from JSON, changes its input, steps frames where the widget works over
 * time, and compares the outcome with exact values. Together they cover list views and their
 * models, progress bars, nested sort orders, size fitting and following a target. Widgets that
 * catch a mistake in their setup or callbacks report it to the log, which the tests read through
 * the fixture.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/platform/Screen.h"
#include "engine/text/Text.h"
#include "support/CanvasTest.h"
#include "ui/widgets/CanvasSortOrderController.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/UiAttachTarget.h"

#include <gmock/gmock.h>

namespace ember::test {
namespace {

using namespace ui;
using testing::ElementsAre;
using testing::HasSubstr;
using Widgets = CanvasTest;

TEST_F(Widgets, AListReusesItsViewsAndFinalizesEachModelOnce) {
    Show(R"({"name": "List", "SimpleListUI": {"itemTemplate": "Item"}, "children": [{"name": "Item", "Text": {}}]})");
    auto& list = Get<SimpleListUI>("List");
    std::vector<int> finalized;
    // Both callbacks throw for a model that is not positive, so -1 fails once when it is filled in
    // and once when it is finalized. The result joins the texts of the active views in order.
    const auto fill = [&](const std::vector<int>& models) {
        list.SetElements<Text>(
            models,
            [](int model, Text& view) { model > 0 ? view.SetText(std::to_string(model)) : throw Error("bad model"); },
            [&](int model, Text&) { model > 0 ? finalized.push_back(model) : throw Error("bad end"); });
        std::string shown;
        for (const Handle<Text>& view : Named("List").GetComponentsInChildren<Text>())
            shown += view->GetText();
        return shown;
    };
    EXPECT_EQ(fill({1, 2, 3}), "123");
    // The two views not needed are only switched off and keep their texts; the next fill depends
    // on it.
    EXPECT_EQ(fill({4}), "4");
    // The second view failed on -1, so it still shows the "2" from the first fill. The failure
    // does not stop 6 and 7, and the failed element keeps its place among the four items.
    EXPECT_EQ(fill({5, -1, 6, 7}), "5267");
    EXPECT_EQ(list.Items().size(), 4u);
    Named("List").DestroyNow();
    EXPECT_THAT(finalized, ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("bad model"), HasSubstr("bad end")));
}

TEST_F(Widgets, AListWithoutAFittingTemplateSaysSo) {
    Show(R"({"name": "None", "SimpleListUI": {}},
            {"name": "Wrong", "SimpleListUI": {"itemTemplate": "Item"}, "children": [{"name": "Item"}]})");
    Get<SimpleListUI>("None").SetElements<Image>(std::vector{1});
    Get<SimpleListUI>("Wrong").SetElements<Image>(std::vector{1});
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Item template is null", "Item template is not Image"));
}

TEST_F(Widgets, AProgressBarRoundsToEvenAndEases) {
    Show(R"({"name": "Filled", "Image": {}, "ProgressBarFilled": {"progressFill": ".", "progressText": "Percent"},
             "children": [{"name": "Percent", "Text": {}}]},
            {"name": "Sliced", "Slider": {}, "ProgressBarSliced": {"progressFill": "."}})");
    // 12.5 goes down to 12 and 37.5 up to 38, as halves go to the even neighbour. Only the text is
    // rounded; the fill takes the value as given.
    for (const auto& [value, text] : {std::pair(0.125f, "12%"), {0.375f, "38%"}, {0.995f, "100%"}}) {
        Get<ProgressBar>("Filled").SetProgress(value);
        EXPECT_EQ(Get<Text>("Percent").GetText(), text);
        EXPECT_EQ(Get<Image>("Filled").FillAmount(), value);
    }

    auto& bar = Get<ProgressBar>("Sliced");
    bar.Initialize(true);
    bar.SetProgress(1);
    Step();
    // The first frame covers 10 * FrameSeconds of the way from 0 to 1. The bar is still easing
    // after 16 frames and complete at the 17th, so another speed or frame length would change
    // these counts.
    EXPECT_FLOAT_EQ(Get<Slider>("Sliced").Value(), 10 * FrameSeconds);
    Step(15);
    EXPECT_FALSE(bar.LerpComplete());
    Step();
    EXPECT_TRUE(bar.LerpComplete());
}

TEST_F(Widgets, SortOrdersAddUpToTheNearestRoot) {
    Show(R"({"name": "Top", "Canvas": {}, "CanvasSortOrderController": {"order": 10}, "children": [
              {"Canvas": {}, "CanvasSortOrderController": {"order": 2}, "children": [
                {"name": "Chained", "Canvas": {}, "CanvasSortOrderController": {"order": 1}}]},
              {"Canvas": {}, "CanvasSortOrderController": {"order": 2, "root": true}, "children": [
                {"name": "Apart", "Canvas": {}, "CanvasSortOrderController": {"order": 1}}]}]})");
    // Each order is added to those above it: 10 + 2 + 1 = 13, and 20 + 2 + 1 = 23 after the
    // change, which is read a frame later. The root ends the sum, so Apart has 2 + 1 = 3 and does
    // not notice the change at the top.
    EXPECT_EQ(Get<Canvas>("Chained").SortingOrder(), 13);
    Get<CanvasSortOrderController>("Top").SetOrder(20);
    Step();
    EXPECT_EQ(Get<Canvas>("Chained").SortingOrder(), 23);
    EXPECT_EQ(Get<Canvas>("Apart").SortingOrder(), 3);
    EXPECT_TRUE(Get<Canvas>("Apart").OverrideSorting());
}

TEST_F(Widgets, AFitterStopsAtItsCeilingButNotBelowTheMinimum) {
    Show(R"({"name": "Box", "RectTransform": {}, "LayoutElement": {"minimum": 50, "preferred": 500},
             "ExtendedContentSizeFitter": {"horizontal": "Preferred", "vertical": "Preferred", "maxHeight": 300}})");
    // The height prefers 500 and is cut to its ceiling of 300. The width has no maxWidth in its
    // settings and comes out at the minimum of 50, not at the preferred size.
    EXPECT_EQ(RectOf("Box").Size(), Vec2(50, 300));
}

TEST_F(Widgets, AnAttachedObjectStaysWhereItsTargetDied) {
    Show(R"({"name": "Arrow", "RectTransform": {}, "UiAttachTarget": {}}, {"name": "Target", "RectTransform": {}})");
    Get<UiAttachTarget>("Arrow").Initialize(Named("Target"));
    RectOf("Target").SetAnchoredPosition({100, 50});
    // The arrow needs this frame to take up the target's new place before the target goes. The
    // frame after the destruction must then leave it there.
    Step();
    Named("Target").DestroyNow();
    Step();
    // An anchored (100, 50) counts from the middle of the screen, which lies at (500, 500).
    EXPECT_EQ(Named("Arrow").Position(), Vec3(600, 550, 0));
}

} // namespace
} // namespace ember::test
