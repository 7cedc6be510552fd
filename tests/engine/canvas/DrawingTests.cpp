#include "base/JsonValue.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasKeeper.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/desktop/GlDevice.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "support/CanvasTest.h"
#include "support/GlTest.h"

#include <algorithm>
#include <random>

namespace ember::test {
namespace {

using CanvasBatching = CanvasTest;

// The triangles of the last frame's draws.
std::uint32_t TrianglesDrawn() {
    std::uint32_t count = 0;
    for (const auto& draw : dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastFrame())
        count += draw.range.count / 3;
    return count;
}

// Small ones: a large area is drawn apart with only the work that it needs, as below.
TEST_F(CanvasBatching, PanelsTextAndOnePictureShareADraw) {
    Show(R"({"RectTransform": {"size": 12}, "Image": {"radius": 4}},
            {"RectTransform": {"size": 8}, "Image": {"sprite": "Icons/Close"}},
            {"Text": {"text": "Coal", "fontSize": 8}}, {"RectTransform": {"size": 12}, "Image": "@panel.Card"},
            {"RectTransform": {"size": 8}, "Image": {"sprite": "Icons/Close"}},
            {"name": "Other", "CanvasGroup": {"alpha": 0}, "Image": {"sprite": "Samples/Flame"}})");
    EXPECT_EQ(Rendering().Statistics().drawCalls, 1);
    Get<CanvasGroup>("Other").SetAlpha(0.5f);
    Step();
    EXPECT_EQ(Rendering().Statistics().drawCalls, 2);
}

// Each draw is listed with the keywords that it switched on and the number of its triangles.
TEST_F(CanvasBatching, ALargeAreaIsDrawnApartWithOnlyTheWorkThatItNeeds) {
    Show(R"({"RectTransform": {"anchor": "Left", "size": 60}, "Image": {"radius": 12}},
            {"Text": {"text": "Coal", "fontSize": 20}}, {"RectTransform": {"anchor": "Fill"}, "Image": {"color": "#10203080"}},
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
        {"CANVAS_BOXES ", 18},               // the small panel, its middle and rim
        {"CANVAS_GLYPHS ", 8},               // the text, whose quads would be shaped in vain with the panel
        {"", 4 * 2},                         // the veil round the window, which hides its shadow's middle
        {"CANVAS_BOXES ", 16},               // the shadow's soft rim
        {"", 2},                             // the middle of the window
        {"CANVAS_BOXES ", 16 + 16},          // the window's rim and its border, which is hollow
        {"CANVAS_BOXES CANVAS_GREYED ", 18}, // a disabled button
    };
    EXPECT_EQ(draws, expected);
}

// Three buttons of a plate, an icon and a label each, side by side or overlapping by half.
std::string Bar(float step) {
    std::string buttons;
    for (int i = 0; i < 3; ++i) {
        buttons += fmt::format(
            R"({}{{"name": "{}", "CanvasGroup": {{}}, "RectTransform": {{"position": [{}, 0], "size": [200, 90]}},
                 "children": [{{"RectTransform": {{"anchor": "Fill"}}, "Image": {{"radius": 16, "color": "#3060A0"}}}},
                              {{"RectTransform": {{"anchor": "Left", "size": 48}}, "Image": {{"sprite": "Icons/Close"}}}},
                              {{"RectTransform": {{"anchor": "Fill"}}, "Text": {{"text": "Coal {}", "fontSize": 28}}}}]}})",
            i ? ", " : "", fmt::format("Button{}", i), step * static_cast<float>(i - 1), i);
    }
    return buttons;
}

// A graphic joins an earlier draw past those that it does not overlap; one that it overlaps keeps it in its turn.
TEST_F(CanvasBatching, AGraphicJoinsAnEarlierDrawPastThoseThatItDoesNotOverlap) {
    const auto kinds = [] {
        std::vector<std::string> draws;
        for (const auto& draw : dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastFrame()) {
            const std::vector<ShaderId>& tested = draw.program->Keywords();
            std::string kind;
            for (const auto& [name, letter] :
                 {std::pair("CANVAS_PICTURES", 'P'), std::pair("CANVAS_GLYPHS", 'G'), std::pair("CANVAS_BOXES", 'B')}) {
                const auto bit = std::find(tested.begin(), tested.end(), ShaderId(name)) - tested.begin();
                if (draw.keywords >> bit & 1)
                    kind += letter;
            }
            draws.push_back(kind);
        }
        return draws;
    };
    Show(Bar(250));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"", "B", "P", "G"})); // the plates' middles and rims, icons, labels
    Show(Bar(100));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"", "B", "P", "G", "", "B", "P", "G", "", "B", "P", "G"}));
}

// What a later panel of plain opaque colour covers is cut out of the triangles before they are drawn, whole graphics
// and parts of them, on any canvas that faces the screen.
TEST_F(CanvasBatching, WhatAnOpaquePanelCoversIsNotDrawn) {
    const std::string pictures = R"({"RectTransform": {"size": 100}, "Image": {"sprite": "Samples/Flame"}},
        {"RectTransform": {"size": 80}, "Image": {"radius": 20, "shadowColor": "#00000080", "shadowBlur": 10}},
        {"RectTransform": {"size": [200, 40]}, "Text": {"text": "Coal", "fontSize": 20}})";
    Show(pictures);
    const std::uint32_t alone = TrianglesDrawn();
    Show(pictures + R"(, {"name": "Window", "RectTransform": {"anchor": "Fill"}, "Image": {"color": "#405060"}})");
    EXPECT_EQ(TrianglesDrawn(), 2);
    Get<Image>("Window").SetColor(*Color::FromHex("#405060FE"));
    Step();
    EXPECT_EQ(TrianglesDrawn(), alone + 2);
}

// The middle of a shadow that its own opaque panel hides is left out, and drawn while the panel fades or lets a little
// through (`CanvasPicture.ABoxInCellsLooksLikeOneShapedQuad` holds the pixels).
TEST_F(CanvasBatching, AnOpaquePanelLeavesOutTheMiddleOfItsShadow) {
    Show(R"({"name": "Panel", "CanvasGroup": {}, "RectTransform": {"size": 160},
             "Image": {"radius": 28, "color": "#435B7A", "shadowColor": "#00000066", "shadowBlur": 10,
                       "shadowOffset": [0, -5]}})");
    const std::uint32_t opaque = TrianglesDrawn();
    Get<CanvasGroup>("Panel").SetAlpha(0.5f);
    Step();
    EXPECT_EQ(TrianglesDrawn(), opaque + 2);
    Get<CanvasGroup>("Panel").SetAlpha(1);
    Get<Image>("Panel").SetColor(*Color::FromHex("#435B7AFE"));
    Step();
    EXPECT_EQ(TrianglesDrawn(), opaque + 2);
}

// What has stayed the same for a few frames is laid from a picture of it in one draw; what changes is drawn as before
// round where it is, the rest still laid, until it too has stayed the same.
TEST_F(CanvasBatching, AnInterfaceAtRestIsLaidFromAPictureOfIt) {
    Show(R"({"RectTransform": {"position": [-200, 0], "size": 120},
             "Image": {"radius": 20, "shadowColor": "#00000066", "shadowBlur": 10}},
            {"name": "Counter", "RectTransform": {"position": [200, 0], "size": [200, 40]},
             "Text": {"text": "12", "fontSize": 20}})");
    // The draws over the screen: those that lay the picture, and the others.
    const auto draws = [] {
        std::pair<int, int> laidAndDrawn;
        for (const auto& draw : dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastFrame()) {
            if (draw.target == Rendering().ScreenTarget())
                ++(draw.geometry->Name() == "Kept canvas" ? laidAndDrawn.first : laidAndDrawn.second);
        }
        return laidAndDrawn;
    };
    EXPECT_EQ(draws().first, 0);
    Step(CanvasKeeper::RestingFrames - 1);
    EXPECT_EQ(draws().first, 0);
    Step();
    EXPECT_EQ(draws(), std::pair(1, 0));

    Get<Text>("Counter").SetText("13");
    Step();
    EXPECT_EQ(draws().first, 1);
    EXPECT_GT(draws().second, 0);
    Step(CanvasKeeper::RestingFrames);
    EXPECT_EQ(draws(), std::pair(1, 0));
}

// Rectangles of a target 320 pixels square, in its pixels, to sign as a batcher's mesh, drawn in one draw.
struct KeptRectangles {
    explicit KeptRectangles(std::vector<Rect> rectangles) : rectangles(std::move(rectangles)) {
        Mat4 toClip(1);
        toClip[0][0] = toClip[1][1] = 2.f / 320;
        toClip[3][0] = toClip[3][1] = -1;
        for (const Rect& rect : this->rectangles) {
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            for (const Vec2& corner :
                 {rect.Min(), Vec2(rect.x, rect.Max().y), rect.Max(), Vec2(rect.Max().x, rect.y)}) {
                mesh.positions.emplace_back(corner, 0);
                mesh.colors.push_back(Color::White());
                for (int channel = 0; channel < 3; ++channel)
                    mesh.uvs[channel].emplace_back(0);
            }
            mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        draws.push_back({.toClip = toClip, .indexCount = static_cast<std::uint32_t>(mesh.indices.size())});
    }

    CanvasKeeper::Plan Decide() { return keeper.Decide(this, target, mesh, draws); }
    // The frames after which all of it is at rest, and the plan of the last.
    CanvasKeeper::Plan Rest() {
        for (int frame = 0; frame < CanvasKeeper::RestingFrames; ++frame)
            Decide();
        return Decide();
    }
    void Change(std::size_t rectangle) {
        for (std::size_t vertex = 4 * rectangle; vertex < 4 * rectangle + 4; ++vertex)
            mesh.colors[vertex].r *= 0.5f;
    }
    // How many of the plan's boxes hold the rectangle's middle, and whether no two boxes overlap.
    std::ptrdiff_t BoxesRound(const CanvasKeeper::Plan& plan, std::size_t rectangle) const {
        return std::ranges::count_if(plan.directlyWithin,
                                     [&](const Rect& box) { return box.Contains(rectangles[rectangle].Center()); });
    }
    static bool NoTwoOverlap(const CanvasKeeper::Plan& plan) {
        for (std::size_t i = 0; i < plan.directlyWithin.size(); ++i) {
            for (std::size_t j = i + 1; j < plan.directlyWithin.size(); ++j) {
                if (plan.directlyWithin[i].Overlaps(plan.directlyWithin[j]))
                    return false;
            }
        }
        return true;
    }

    std::vector<Rect> rectangles;
    std::shared_ptr<RenderTexture> target =
        std::make_shared<RenderTexture>(TextureDescription{.width = 320, .height = 320});
    MeshData mesh;
    std::vector<CanvasKeeper::Draw> draws;
    CanvasKeeper keeper;
};

// Parts that change far apart are drawn each in a box of its own, no two of which share a cell, and what rests
// between them is laid; many are drawn in a few boxes that still share nothing.
TEST_F(CanvasBatching, PartsThatChangeFarApartAreDrawnInBoxesOfTheirOwn) {
    // Small squares round a large one in the middle, which stays at rest throughout.
    KeptRectangles scene({{8, 8, 20, 20},
                          {292, 292, 20, 20},
                          {100, 100, 120, 120},
                          {292, 8, 20, 20},
                          {8, 292, 20, 20},
                          {150, 8, 20, 20},
                          {8, 150, 20, 20}});
    CanvasKeeper::Plan plan = scene.Rest();
    EXPECT_TRUE(plan.lay);
    EXPECT_TRUE(plan.drawPicture);
    EXPECT_FALSE(plan.drawDirectly);

    scene.Change(0);
    scene.Change(1);
    plan = scene.Decide();
    EXPECT_TRUE(plan.lay);
    EXPECT_FALSE(plan.drawPicture);
    EXPECT_EQ(plan.directlyWithin.size(), 2u);
    EXPECT_EQ(scene.BoxesRound(plan, 0), 1);
    EXPECT_EQ(scene.BoxesRound(plan, 1), 1);
    EXPECT_EQ(scene.BoxesRound(plan, 2), 0);
    EXPECT_TRUE(KeptRectangles::NoTwoOverlap(plan));

    std::minstd_rand random(7);
    for (int round = 0; round < 20; ++round) {
        scene.Rest();
        std::vector<std::size_t> changed;
        for (std::size_t square = 0; square < scene.rectangles.size(); ++square) {
            if (square != 2 && random() % 3) {
                scene.Change(square);
                changed.push_back(square);
            }
        }
        plan = scene.Decide();
        EXPECT_TRUE(plan.lay) << round;
        EXPECT_LE(plan.directlyWithin.size(), CanvasKeeper::MostBoxes);
        EXPECT_TRUE(KeptRectangles::NoTwoOverlap(plan)) << round;
        for (const std::size_t square : changed)
            EXPECT_EQ(scene.BoxesRound(plan, square), 1) << round << " " << square;
    }
}

// Two boxes joined reach across a third, which is then joined to them rather than left overlapping them.
TEST_F(CanvasBatching, BoxesJoinedOverAnotherTakeItIn) {
    // Two short ones side by side with a tall one between, two far off along the bottom, and a large one at rest.
    std::vector<Rect> rectangles{{0, 300, 30, 16}, {50, 300, 30, 16}, {33, 240, 14, 76}};
    for (const float x : {300.f, 160.f})
        rectangles.push_back({x, 0, 16, 16});
    rectangles.push_back({120, 100, 150, 150});
    KeptRectangles scene(std::move(rectangles));
    scene.Rest();
    for (std::size_t changing = 0; changing < 5; ++changing)
        scene.Change(changing);
    const CanvasKeeper::Plan plan = scene.Decide();
    EXPECT_EQ(plan.directlyWithin.size(), 3u);
    EXPECT_TRUE(KeptRectangles::NoTwoOverlap(plan));
    for (std::size_t changing = 0; changing < 5; ++changing)
        EXPECT_EQ(scene.BoxesRound(plan, changing), 1) << changing;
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
// box was once, and must look the same, to the shadow that shows through a translucent panel. An opaque panel's
// shadow leaves out the middle that the panel hides, but not while the panel fades.
TEST_F(CanvasPicture, ABoxInCellsLooksLikeOneShapedQuad) {
    const std::string_view boxes[] = {
        R"("radius": 40, "color": "#30507080", "borderWidth": 3, "borderColor": "#F0F0F0",
           "shadowColor": "#FF000099", "shadowBlur": 40, "shadowOffset": [0, -10])",
        R"("radius": 60, "ring": 12, "color": "#FFE066", "shadowColor": "#0000FF99", "shadowBlur": 6)",
        R"("radius": 30, "rounded": "Top", "shade": 0.3, "color": "#6FCF8B", "borderWidth": 2)",
        R"("radius": 28, "shade": 0.14, "color": "#435B7A", "shadowColor": "#FF3000CC", "shadowBlur": 48,
           "shadowOffset": [0, -12])",
        R"("color": "#435B7A", "shadowColor": "#FF3000CC", "shadowBlur": 10, "shadowOffset": [6, -5])",
    };
    for (const std::string_view box : boxes) {
        for (const float alpha : {1.f, 0.5f}) {
            const auto at = [&](std::string_view name, int x, std::string_view fill) {
                return fmt::format(
                    R"({{"name": "{}", "CanvasGroup": {{"alpha": {}}}, "RectTransform": {{"anchor": "BottomLeft",
                    "pivot": 0, "position": [{}, 300], "size": [300, 400]}}, "Image": {{{}{}}}}})",
                    name, alpha, x, box, fill);
            };
            Show(at("Cells", 100, "") + ", " + at("Fan", 600, R"(, "fillMethod": "Radial", "fillAmount": 0.999999)"));
            Rendering().SetDevice(CreateGlDevice());
            Step();
            const Picture picture = Rendering().Capture();
            EXPECT_LE(WorstDifference(picture, {0, 200, 500, 600}, picture, 500, 200), 2) << box << " " << alpha;
            EXPECT_GT(Distance(picture, {250, 500}, Color::Black()), 20) << box << " " << alpha;
        }
    }
}

// The parts of pictures, text, shadows and veils left round a panel that hides the rest draw the same pixels as the
// whole of them under a panel that lets a little through, and so is not cut round.
TEST_F(CanvasPicture, WhatIsLeftRoundAnOpaquePanelLooksAsBefore) {
    const auto scene = [this](std::string_view alpha) {
        Show(fmt::format(
            R"({{"RectTransform": {{"anchor": "Fill"}}, "Image": {{"sprite": "Samples/Flame", "preserveAspect": false}}}},
               {{"RectTransform": {{"position": [-95.3, 40.6], "size": [410.2, 333.7]}},
                 "Image": {{"sprite": "Samples/Flame", "preserveAspect": false, "shade": 0.5}}}},
               {{"name": "Mirrored", "scale": [-1, 1, 1], "RectTransform": {{"position": [180.4, -150.2], "size": 260}},
                 "Image": {{"sprite": "Samples/Flame", "preserveAspect": false}}}},
               {{"RectTransform": {{"position": [30.5, -60.25], "size": [500.5, 420.75]}},
                 "Image": {{"radius": 30, "color": "#3060A0", "shadowColor": "#000000AA", "shadowBlur": 24,
                 "shadowOffset": [6, -9]}}}},
               {{"RectTransform": {{"position": [0, -200], "size": [900, 60]}},
                 "Text": {{"text": "Coal and timber for the winter", "fontSize": 48}}}},
               {{"RectTransform": {{"anchor": "Fill"}}, "Image": {{"color": "#10203099"}}}},
               {{"RectTransform": {{"position": [10.37, -20.81], "size": [431.13, 377.29]}},
                 "Image": {{"color": "#E0D0B0{}"}}}})",
            alpha));
        Rendering().SetDevice(CreateGlDevice());
        Step();
        return Rendering().Capture();
    };
    const Picture cut = scene("FF");
    const Picture whole = scene("FE");
    EXPECT_LE(WorstDifference(cut, {0, 0, cut.width, cut.height}, whole, 0, 0), 2);
    EXPECT_GT(Distance(cut, {10.37f + 500, 500 - 20.81f}, Color::Black()), 100);
}

// The bar's plates, icons and labels are drawn in four draws, and each button looks as it does drawn alone.
TEST_F(CanvasPicture, ABarInFewDrawsLooksAsItsButtonsDoAlone) {
    const auto picture = [this](int alone) {
        Show(Bar(250));
        for (int i = 0; i < 3; ++i) {
            if (alone >= 0 && i != alone)
                Get<CanvasGroup>(fmt::format("Button{}", i)).SetAlpha(0);
        }
        Rendering().SetDevice(CreateGlDevice());
        Step();
        return Rendering().Capture();
    };
    const Picture bar = picture(-1);
    for (int i = 0; i < 3; ++i) {
        const Rect rect = RectOf(fmt::format("Button{}", i)).ScreenRect();
        const PixelBox box{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                           static_cast<int>(rect.height)};
        EXPECT_EQ(WorstDifference(bar, box, picture(i), box.x, box.y), 0) << i;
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

// Boxes with borders and shadows, a ring, text, a picture and a veil over part of them.
constexpr std::string_view RestingScene =
    R"({"RectTransform": {"anchor": "Fill"}, "Image": {"color": "#203040"}},
       {"RectTransform": {"position": [-250, 150], "size": [300, 200]},
        "Image": {"radius": 40, "color": "#30507080", "borderWidth": 3, "borderColor": "#F0F0F0",
                  "shadowColor": "#FF000099", "shadowBlur": 40, "shadowOffset": [0, -10]}},
       {"RectTransform": {"position": [200, 150], "size": 200},
        "Image": {"radius": 999, "ring": 30, "color": "#FFE066", "shadowColor": "#0000FF99", "shadowBlur": 6}},
       {"RectTransform": {"position": [-100, -200], "size": [300, 300]},
        "Image": {"sprite": "Samples/Flame", "preserveAspect": false}},
       {"name": "Label", "RectTransform": {"position": [150, -150], "size": [500, 60]},
        "Text": {"text": "Coal and timber", "fontSize": 44}},
       {"RectTransform": {"position": [0, -300], "size": [1000, 300]}, "Image": {"color": "#10203099"}})";

// Laid from its picture, an interface at rest looks as it does drawn, and so does one that changes while the rest is
// laid, and once it is at rest again.
TEST_F(CanvasPicture, AnInterfaceLaidFromItsPictureLooksAsItDoesDrawn) {
    Show(RestingScene);
    Rendering().SetDevice(CreateGlDevice());
    Step();
    const Picture drawn = Rendering().Capture();
    Step(CanvasKeeper::RestingFrames + 1);
    EXPECT_EQ(Rendering().Statistics().drawCalls, 1);
    const Picture laid = Rendering().Capture();
    EXPECT_LE(WorstDifference(laid, {0, 0, laid.width, laid.height}, drawn, 0, 0), 3);
    EXPECT_GT(Distance(laid, {350, 650}, Color::Black()), 20);

    Get<Text>("Label").SetText("Coal and timber!");
    Step();
    EXPECT_GT(Rendering().Statistics().drawCalls, 1);
    const Picture changed = Rendering().Capture();
    Step(CanvasKeeper::RestingFrames + 1);
    const Picture laidAgain = Rendering().Capture();
    Show(std::string(RestingScene).replace(std::string(RestingScene).find("timber"), 6, "timber!"));
    Rendering().SetDevice(CreateGlDevice());
    Step();
    const Picture changedDrawn = Rendering().Capture();
    EXPECT_LE(WorstDifference(changed, {0, 0, changed.width, changed.height}, changedDrawn, 0, 0), 3);
    EXPECT_LE(WorstDifference(laidAgain, {0, 0, changed.width, changed.height}, changedDrawn, 0, 0), 3);
}

} // namespace
} // namespace ember::test
