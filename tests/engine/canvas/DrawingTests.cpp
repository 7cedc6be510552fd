#include "base/JsonValue.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScrollView.h"
#include "engine/desktop/GlDevice.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/platform/Screen.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/Template.h"
#include "support/CanvasTest.h"
#include "support/GlTest.h"

namespace ember::test {
namespace {

using CanvasBatching = CanvasTest;

TEST_F(CanvasBatching, PanelsTextAndOnePictureShareADraw) {
    Show(R"({"RectTransform": {"size": 40}, "Image": "@panel.Pill"},
            {"RectTransform": {"size": 24}, "Image": {"sprite": "Icons/Close"}},
            {"Text": {"text": "Coal", "fontSize": 20}}, {"RectTransform": {"size": 40}, "Image": "@panel.Card"},
            {"RectTransform": {"size": 24}, "Image": {"sprite": "Icons/Close"}},
            {"name": "Other", "CanvasGroup": {"alpha": 0}, "Image": {"sprite": "Samples/Flame"}})");
    EXPECT_EQ(Rendering().Statistics().drawCalls, 1);
    Get<CanvasGroup>("Other").SetAlpha(0.5f);
    Step();
    EXPECT_EQ(Rendering().Statistics().drawCalls, 2);
}

// Each draw is listed with the keywords that it switched on and the number of its triangles.
TEST_F(CanvasBatching, ALargeAreaIsDrawnApartWithOnlyTheWorkThatItNeeds) {
    Show(R"({"RectTransform": {"size": 60}, "Image": {"radius": 12}}, {"Text": {"text": "Coal", "fontSize": 20}},
            {"RectTransform": {"anchor": "Fill"}, "Image": {"color": "#10203080"}},
            {"RectTransform": {"size": 600}, "Image": {"radius": 40, "borderWidth": 3, "shadowColor": "#00000066",
             "shadowBlur": 40, "shadowOffset": [0, -10]}},
            {"RectTransform": {"size": 60}, "Image": {"radius": 12}, "Button": {"interactable": false}})");
    std::vector<std::pair<std::string, std::uint32_t>> draws;
    for (const auto& draw : dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastFrame()) {
        std::string keywords;
        const std::vector<ShaderId>& tested = draw.program->Keywords();
        for (const char* name : {"CANVAS_PICTURES", "CANVAS_GLYPHS", "CANVAS_BOXES", "CANVAS_GREYED"}) {
            const auto bit = std::find(tested.begin(), tested.end(), ShaderId(name)) - tested.begin();
            if (draw.keywords >> bit & 1)
                keywords += std::string(name) + " ";
        }
        draws.emplace_back(keywords, draw.range.count / 3);
    }
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {"CANVAS_GLYPHS CANVAS_BOXES ", 18 + 8}, // the small panel, its middle and rim, and the text
        {"", 2 + 2},                             // the veil and the middle of the window's shadow
        {"CANVAS_BOXES ", 16},                   // the shadow's soft rim
        {"", 2},                                 // the middle of the window
        {"CANVAS_BOXES ", 16 + 16},              // the window's rim and its border, which is hollow
        {"CANVAS_BOXES CANVAS_GREYED ", 18},     // a disabled button
    };
    EXPECT_EQ(draws, expected);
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

// A box is drawn as cells whose middle needs no shaping. A sector of almost the whole box is one shaped fan, as every
// box was once, and must look the same, to the shadow that shows through a translucent panel.
TEST_F(CanvasPicture, ABoxInCellsLooksLikeOneShapedQuad) {
    const std::string_view boxes[] = {
        R"("radius": 40, "color": "#30507080", "borderWidth": 3, "borderColor": "#F0F0F0",
           "shadowColor": "#FF000099", "shadowBlur": 40, "shadowOffset": [0, -10])",
        R"("radius": 60, "ring": 12, "color": "#FFE066", "shadowColor": "#0000FF99", "shadowBlur": 6)",
        R"("radius": 30, "rounded": "Top", "shade": 0.3, "color": "#6FCF8B", "borderWidth": 2)",
    };
    for (const std::string_view box : boxes) {
        const auto at = [&](std::string_view name, int x, std::string_view fill) {
            return fmt::format(
                R"({{"name": "{}", "RectTransform": {{"anchor": "BottomLeft", "pivot": 0, "position": [{}, 300],
                "size": [300, 400]}}, "Image": {{{}{}}}}})",
                name, x, box, fill);
        };
        Show(at("Cells", 100, "") + ", " + at("Fan", 600, R"(, "fillMethod": "Radial", "fillAmount": 0.999999)"));
        Rendering().SetDevice(CreateGlDevice());
        Step();
        const Picture picture = Rendering().Capture();
        int worst = 0;
        for (int y = 200; y < 800; ++y) {
            for (int x = 0; x < 500; ++x) {
                const Picture::Pixel& cells = picture.At(x, y);
                const Picture::Pixel& fan = picture.At(x + 500, y);
                for (int channel = 0; channel < 3; ++channel)
                    worst = std::max(worst, std::abs(cells[channel] - fan[channel]));
            }
        }
        EXPECT_LE(worst, 2) << box;
        EXPECT_GT(Distance(picture, {250, 500}, Color::Black()), 20) << box;
    }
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
