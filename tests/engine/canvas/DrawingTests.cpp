#include "base/JsonValue.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScrollView.h"
#include "engine/desktop/GlDevice.h"
#include "engine/platform/Screen.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"
#include "support/CanvasTest.h"
#include "support/GlTest.h"

namespace ember::test {
namespace {

using CanvasBatching = CanvasTest;

TEST_F(CanvasBatching, PanelsTextAndOnePictureShareADraw) {
    Show(R"({"Image": "@panel.Window"}, {"Image": {"sprite": "Icons/Close"}}, {"Text": {"text": "Coal"}},
            {"Image": "@panel.Card"}, {"Image": {"sprite": "Icons/Close"}},
            {"name": "Other", "CanvasGroup": {"alpha": 0}, "Image": {"sprite": "Samples/Flame"}})");
    EXPECT_EQ(Rendering().Statistics().drawCalls, 1);
    Get<CanvasGroup>("Other").SetAlpha(0.5f);
    Step();
    EXPECT_EQ(Rendering().Statistics().drawCalls, 2);
}

class CanvasPicture : private OffscreenWindow, public CanvasTest {
protected:
    static int Distance(const Picture& picture, Vec2 point, Color color) {
        const Picture::Pixel& pixel = picture.At(static_cast<int>(point.x), static_cast<int>(point.y));
        return static_cast<int>(glm::distance(Vec3(pixel[0], pixel[1], pixel[2]), Vec3(color.ToVec4()) * 255.f));
    }
};

TEST_F(CanvasPicture, ShapesAreRoundedFilledAndClipped) {
    Show(R"({"Image": {"color": "#000000"}},
            {"RectTransform": {"anchor": "BottomLeft", "size": 200}, "Image": {"radius": 80, "rounded": "Top"}},
            {"RectTransform": {"size": 200}, "Image": {"radius": 999, "ring": 40, "fillMethod": "Radial", "fillAmount": 0.25}},
            {"RectTransform": {"anchor": "TopRight", "size": 100}, "ClipMask": {},
             "children": [{"RectTransform": {"size": 300}, "Image": {}}]})");
    Rendering().SetDevice(CreateGlDevice());
    Step();
    const Picture picture = Rendering().Capture();
    for (const Vec2& drawn : {Vec2(1, 1), Vec2(100, 199), Vec2(557, 557), Vec2(900, 900)})
        EXPECT_LT(Distance(picture, drawn, Color::White()), 4) << drawn.x << ", " << drawn.y;
    for (const Vec2& bare :
         {Vec2(10, 190), Vec2(100, 200), Vec2(520, 520), Vec2(443, 557), Vec2(557, 443), Vec2(899, 950)})
        EXPECT_LT(Distance(picture, bare, Color::Black()), 4) << bare.x << ", " << bare.y;
}

// It leaves its pictures in the temporary folder, to be looked at after a change to the theme or the widgets.
TEST_F(CanvasPicture, OnePopupServesPortraitAndLandscape) {
    Rendering().SetDevice(CreateGlDevice());
    Rendering().SetMultisampleCount(4);
    _root = Assets().Load<Template>("Samples/Showcase").Instantiate();
    for (const Vec2Int& size : {Vec2Int(540, 810), Vec2Int(1600, 900)}) {
        GetScreen().Resize(size.x, size.y);
        Step(2);
        const Picture picture = Rendering().Capture();
        SavePng(picture, fmt::format("{}emberline-showcase-{}x{}.png", testing::TempDir(), size.x, size.y));

        const Rect window = RectOf("Window").ScreenRect();
        EXPECT_EQ(window.Intersection({0, 0, 1.f * size.x, 1.f * size.y}).Min(), window.Min());
        EXPECT_TRUE(window.Contains(RectOf("Collect").ScreenRect().Min()));
        EXPECT_GT(Get<ScrollView>("List").Range().y, 0);
        const Color panel = *Color::FromHex(Assets().ThemeValue("color.panel")->AsString());
        EXPECT_LT(Distance(picture, {window.x + 8, window.Center().y}, panel), 4);
    }
}

} // namespace
} // namespace ember::test
