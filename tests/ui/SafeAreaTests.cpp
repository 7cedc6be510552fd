/*
 * Checks that the one side told to ignore the safe area follows the device as it turns, for both
 * the canvas widget and the rectangle widget. Each turn sets the orientation on the screen and
 * then publishes the event, after which both rectangles are compared.
 */
#include "engine/platform/Screen.h"
#include "session/DeviceHelper.h"
#include "support/CanvasTest.h"
#include "ui/widgets/SafeArea.h"

namespace ember::test {
namespace {

using SafeArea = CanvasTest;

TEST_F(SafeArea, TheSideThatIgnoresItTurnsWithTheDevice) {
    Show(
        R"({"name": "Canvas", "RectTransform": {}, "SafeAreaCanvas": {"safeAreaTransform": ".", "useSafeAreaOnTop": false}},
            {"name": "Rect", "RectTransform": {}, "SafeAreaRect": {"safeAreaTransform": ".", "useSafeAreaOnTop": false}})");
    GetScreen().SetInsets({100, 100, 100, 100});
    // The numbers are x, y, width and height on a screen of 1000 by 1000, with y counted from the
    // bottom. With 100 off each side but the top, the height runs from 100 to 1000, which is 900.
    const Rect toTop{100, 100, 800, 900};
    const Rect toLeft{0, 100, 900, 800};
    const std::pair<DeviceOrientation, Rect> cases[] = {
        {DeviceOrientation::Portrait, toTop},
        {DeviceOrientation::PortraitUpsideDown, {100, 0, 800, 900}},
        {DeviceOrientation::LandscapeRight, {100, 100, 900, 800}},
        {DeviceOrientation::LandscapeLeft, toLeft},
        {DeviceOrientation::Unknown, toLeft},
    };
    for (const auto& [orientation, expected] : cases) {
        GetScreen().SetOrientation(orientation);
        GlobalEventManager::Publish(session::OrientationChangedEvent{});
        EXPECT_TRUE(IsAt("Canvas", expected));
        // The two widgets part ways on an unknown orientation: the canvas has the rectangle of the
        // LandscapeLeft case before it, the other the one for an upright device.
        EXPECT_TRUE(IsAt("Rect", orientation == DeviceOrientation::Unknown ? toTop : expected));
    }

    Named("Rect").SetActive(false);
    // A change made while the object is inactive leaves its rectangle as it was. It is applied on
    // activation, when the top inset counts as well and the height becomes 1000 - 100 - 100 = 800.
    Get<ui::SafeAreaRect>("Rect").SetUseSafeAreaOnTop(true);
    EXPECT_TRUE(IsAt("Rect", toTop));
    Named("Rect").SetActive(true);
    EXPECT_TRUE(IsAt("Rect", {100, 100, 800, 800}));
}

} // namespace
} // namespace ember::test
