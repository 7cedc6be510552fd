#include "base/TypeInfo.h"
#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasKeeper.h"
#include "engine/canvas/Image.h"
#include "engine/desktop/GlDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "support/CanvasTest.h"
#include "support/EngineTest.h"
#include "support/GlTest.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/RendererEffects.h"
#include "ui/effects/ScreenDissolveEffect.h"
#include "ui/effects/SingleObjectPathAnimator.h"

#include <algorithm>
#include <cstdlib>

namespace ember::ui {
namespace {

class EffectTest : public test::EngineTest {
protected:
    Handle<SceneObject> Make(std::string_view json) {
        AddContent("Effect.json", json);
        return AssetRef<Template>("Effect").Load().Instantiate();
    }
};

TEST_F(EffectTest, ADissolveKeepsItsPatternSquareAndDrawsNothingAtZero) {
    const std::tuple<std::string, std::string, Vec4> cases[] = {
        {"Stretch", "[200, 100]", {0, 0, 1, 1}},     {"Fit", "[200, 100]", {0, 0.25f, 1, 0.75f}},
        {"Fit", "[100, 200]", {0.25f, 0, 0.75f, 1}}, {"Fill", "[200, 100]", {-0.5f, 0, 1.5f, 1}},
        {"Fill", "[100, 200]", {0, -0.5f, 1, 1.5f}}, {"Fill", "[100, 0]", {0, 0, 1, 1}},
    };
    for (const auto& [mode, size, uvRect] : cases) {
        const auto sheet =
            Make(R"({"Canvas": {}, "children": [{"name": "Sheet", "RectTransform": {"size": )" + size +
                 R"(}, "ScreenDissolveEffect": {"material": "Materials/Frost", "aspectRatioControl": ")" + mode +
                 R"("}}]})")
                ->GetComponentInChildren<ScreenDissolveEffect>();
        EXPECT_TRUE(sheet->GetMesh().vertices.empty());
        sheet->SetProgress(0.5f);
        EXPECT_EQ(sheet->GetMesh().vertices.size(), 4u);
        EXPECT_EQ(sheet->MaterialForRendering()->GetVector("_UVRect"), uvRect) << mode << size;
        EXPECT_EQ(sheet->MaterialForRendering()->GetFloat("_Progress"), 0.5f);
        EXPECT_EQ(sheet->GetMaterial()->Find("_Progress"), nullptr);
    }
}

TEST_F(EffectTest, ADissolveGivesItsMaterialOnlyAProgressThatHasMoved) {
    const auto sheet = Make(R"({"Canvas": {}, "children": [{"name": "Sheet", "RectTransform": {"size": 100},
                                 "ScreenDissolveEffect": {"material": "Materials/Frost"}}]})")
                           ->GetComponentInChildren<ScreenDissolveEffect>();
    const auto given = [&](float progress) {
        sheet->SetProgress(progress);
        return sheet->MaterialForRendering()->GetFloat("_Progress");
    };
    EXPECT_EQ(given(0.5f), 0.5f);
    EXPECT_EQ(given(0.5f), 0.5f);
    // Less than a millionth of it.
    EXPECT_EQ(given(0.5f + 1e-7f), 0.5f);
    EXPECT_EQ(given(0.51f), 0.51f);
    EXPECT_EQ(given(0), 0);
}

// How many of the sheet's edges the pattern is read along in a piece: both in the corners, where the piece says so
// with a box, one where it is textured, none where it is flat.
int EdgesRead(const CanvasVertex& vertex) {
    if (vertex.shading == CanvasShading::Flat)
        return 0;
    return vertex.boxHalfSize.x > 0 ? 2 : 1;
}

TEST_F(EffectTest, ADissolveWithAReachDrawsOnceWhereItsMaterialCanReachAndLittleElse) {
    // Sheets whose material reaches 0.2 of the pattern's unit in from an edge at full progress, further toward the
    // corners, and whose pattern lies as deep along each edge as given (0: anywhere). Every pixel is tested against
    // where the material draws: a point whose distances x and y from the nearest edges, in the pattern's units, have
    // x * y / sqrt(x^2 + y^2) under the reach times the progress.
    const std::tuple<std::string, std::string, float, float> cases[] = {
        {"Fill", "[100, 200]", 0.3f, 0.25f}, {"Fill", "[100, 200]", 1, 0.25f},   {"Fill", "[300, 120]", 0.6f, 0.25f},
        {"Fit", "[200, 200]", 1, 0.1f},      {"Fill", "[40, 300]", 0.8f, 0.25f}, {"Stretch", "[240, 90]", 0.5f, 0},
    };
    for (const auto& [mode, size, progress, strip] : cases) {
        const auto sheet =
            Make(R"({"Canvas": {}, "children": [{"name": "Sheet", "RectTransform": {"size": )" + size +
                 R"(}, "ScreenDissolveEffect": {"material": "Materials/Frost", "aspectRatioControl": ")" + mode +
                 R"(", "edgeReach": 0.2, "edgeDepth": )" + std::to_string(strip) + "}}]}")
                ->GetComponentInChildren<ScreenDissolveEffect>();
        sheet->SetProgress(progress);
        const CanvasMesh& mesh = sheet->GetMesh();
        const Rect rect = sheet->GetRect();
        const Vec4 pattern = sheet->MaterialForRendering()->GetVector("_UVRect");
        const Vec2 unit(pattern.z - pattern.x, pattern.w - pattern.y);
        const float pixel = std::max(unit.x / rect.width, unit.y / rect.height);
        const std::string name = mode + size + " at " + std::to_string(progress);

        // Each triangle is one kind of piece and keeps the sheet's own coordinates.
        for (size_t i = 0; i < mesh.indices.size(); ++i) {
            const CanvasVertex& vertex = mesh.vertices[mesh.indices[i]];
            EXPECT_LT(glm::distance(vertex.uv, (vertex.position - rect.Min()) / rect.Size()), 1e-5f) << name;
            EXPECT_EQ(EdgesRead(vertex), EdgesRead(mesh.vertices[mesh.indices[i / 3 * 3]])) << name;
        }
        int wrong = 0;
        for (float y = rect.y + 0.53f; y < rect.y + rect.height; ++y) {
            for (float x = rect.x + 0.51f; x < rect.x + rect.width; ++x) {
                // The pieces over the point, and how many lie wholly over it rather than along one of their sides.
                std::vector<int> edges;
                int within = 0;
                for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                    const Vec2 a = mesh.vertices[mesh.indices[i]].position;
                    const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
                    const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
                    const auto side = [&](Vec2 from, Vec2 to) {
                        return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
                    };
                    const float low = std::min({side(a, b), side(b, c), side(c, a)});
                    const float high = std::max({side(a, b), side(b, c), side(c, a)});
                    constexpr float Along = 1e-3f;
                    if (low >= -Along || high <= Along)
                        edges.push_back(EdgesRead(mesh.vertices[mesh.indices[i]]));
                    within += low > Along || high < -Along;
                }
                const Vec2 uv = (Vec2(x, y) - rect.Min()) / rect.Size();
                const Vec2 depth = glm::min(uv, 1.f - uv) * unit;
                const float gap = depth.x * depth.y / std::sqrt(glm::dot(depth, depth));
                const float reached = strip > 0 ? strip : 1e9f;
                const int near = int(depth.x < reached) + int(depth.y < reached);
                // Drawn once where the material draws, reading every strip that reaches the point (a piece near one
                // edge reads the nearer's), and not drawn two pixels beyond.
                const bool overlaps = within > 1 || (within == 1 && edges.size() > 1);
                if (gap < 0.2f * progress)
                    wrong += edges.empty() || overlaps || *std::ranges::min_element(edges) < near;
                else if (gap > 0.2f * progress + 2 * pixel)
                    wrong += !edges.empty();
                else
                    wrong += overlaps;
            }
        }
        EXPECT_EQ(wrong, 0) << name;
    }
}

class FrostPicture : private test::OffscreenWindow, public test::CanvasTest {};

// The frost in pieces that read its strip along only the edges near them looks as one sheet that reads it along both
// edges everywhere, at the rim, half the way and all the way in.
TEST_F(FrostPicture, ASheetInPiecesLooksLikeOneThatReadsEveryEdgeEverywhere) {
    const auto sheet = [](std::string_view name, int x, std::string_view cut) {
        return fmt::format(R"({{"name": "{}", "RectTransform": {{"anchor": "BottomLeft", "pivot": 0,
            "position": [{}, 200], "size": [400, 600]}}, "ScreenDissolveEffect": {{"material": "Materials/Frost",
            "aspectRatioControl": "Fill"{}}}}})",
                           name, x, cut);
    };
    Show(R"({"Image": {"color": "#203040"}}, )" + sheet("Pieces", 50, R"(, "edgeReach": 0.25, "edgeDepth": 0.22)") +
         ", " + sheet("Whole", 550, ""));
    Rendering().SetDevice(CreateGlDevice());
    for (const float progress : {0.3f, 0.5f, 1.f}) {
        Get<ScreenDissolveEffect>("Pieces").SetProgress(progress);
        Get<ScreenDissolveEffect>("Whole").SetProgress(progress);
        Step();
        const Picture picture = Rendering().Capture();
        int frosted = 0;
        for (int y = 200; y < 800; ++y) {
            for (int x = 550; x < 950; ++x)
                frosted += picture.At(x, y)[0] > 0x20 + 8;
        }
        EXPECT_LE(test::WorstDifference(picture, {50, 200, 400, 600}, picture, 550, 200), 2) << progress;
        EXPECT_GT(frosted, 400 * 600 / 10) << progress;
    }
}

// The sheet keeps its picture while nothing that it depends on changes, and that picture, laid over the target, gives
// the very pixels of the sheet worked out afresh, by a copy of it made in its place: after a change of progress, of
// size, and of neither.
TEST_F(FrostPicture, AKeptSheetIsTheSheetWorkedOutAfreshAndIsMadeAgainAsItChanges) {
    Show(R"({"Image": {"color": "#203040"}}, {"name": "Kept", "RectTransform": {"anchor": "BottomLeft", "pivot": 0,
        "position": [50, 200], "size": [400, 600]}, "ScreenDissolveEffect": {"material": "Materials/Frost",
        "aspectRatioControl": "Fill", "edgeReach": 0.25, "edgeDepth": 0.22}})");
    Rendering().SetDevice(CreateGlDevice());
    const std::pair<float, Vec2> cases[] = {
        {0.5f, {400, 600}}, {0.5f, {400, 600}}, {0.8f, {400, 600}}, {0.8f, {350, 520}}, {1.f, {350, 520}}};
    SceneObject& kept = Named("Kept");
    for (const auto& [progress, size] : cases) {
        kept.GetComponent<ScreenDissolveEffect>()->SetProgress(progress);
        RectOf("Kept").SetSizeDelta(size);
        Step();
        const Picture picture = Rendering().Capture();
        const Handle<SceneObject> fresh = kept.Clone(_root);
        kept.SetActive(false);
        Step();
        const Picture afresh = Rendering().Capture();
        const test::PixelBox box{50, 200, static_cast<int>(size.x), static_cast<int>(size.y)};
        EXPECT_EQ(test::WorstDifference(picture, box, afresh, 50, 200), 0) << progress << " " << size.x;
        int frosted = 0;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x)
                frosted += picture.At(x, y)[0] > 0x20 + 8;
        }
        EXPECT_GT(frosted, box.width * box.height / 10) << progress;
        fresh->DestroyNow();
        kept.SetActive(true);
    }
    // Its picture is let go once it is clear.
    kept.GetComponent<ScreenDissolveEffect>()->SetProgress(0);
    Step();
    EXPECT_FALSE(kept.GetComponent<ScreenDissolveEffect>()->Kept());
}

// With the check of what is kept on, each frame is drawn again with nothing kept, and a difference is a logged error.
// An interface at rest, laid from its picture, with the frost over it, meets each change that must reach what the
// canvas or the frost keeps: the frost's progress alone (its one piece and so its material's values, and its own
// picture), its size, its place, its size within the pixels that it covers, another material; a picture drawn into
// elsewhere; and a clip that moves over a graphic that stays.
TEST_F(FrostPicture, WhatTheCanvasAndTheFrostKeepIsWhatTheyDrawAfresh) {
    AddContent("Painter.json", R"({"Camera": {"clear": "Color", "background": "#806040", "cullingMask": []},
        "active": false})");
    // A board in the world, seen by a camera that moves: the canvas's projection changes while its mesh stays.
    AddContent("Board.json", R"({"children": [
        {"name": "Eye", "position": [-2, 1, -10], "Camera": {"main": true, "orthographic": true,
         "orthographicSize": 5, "cullingMask": []}},
        {"name": "Board", "Canvas": {"space": "World"}, "RectTransform": {"size": [2, 2]}, "children": [
          {"RectTransform": {"size": [2, 2]}, "Image": {"color": "#40C060", "radius": 0.5}}]}]})");
    AddContent("Rime.json", R"({"$type": "Material", "shader": "Shaders/Frost", "_MainTex": "City/Main/FrostCrystals",
        "_HazeColor": "#C0F0D0E0"})");
    Show(R"({"RectTransform": {"anchor": "BottomLeft", "pivot": 0, "size": [500, 1000]}, "Image": {"color": "#203040"}},
        {"name": "Window", "RectTransform": {"anchor": "BottomLeft", "pivot": 0, "position": [600, 100],
         "size": [200, 200]}, "ClipMask": {}, "children": [{"name": "Pane", "RectTransform": {"anchor": "BottomLeft",
         "pivot": 0, "size": [300, 300]}, "Image": {"color": "#E0C080", "radius": 30}}]},
        {"name": "Painted", "RectTransform": {"anchor": "BottomLeft", "pivot": 0, "position": [600, 600],
         "size": [200, 200]}, "Image": {}},
        {"name": "Kept", "RectTransform": {"anchor": "BottomLeft", "pivot": 0, "position": [50, 200],
         "size": [400, 600]}, "ScreenDissolveEffect": {"material": "Materials/Frost", "aspectRatioControl": "Fill"}})");
    Rendering().SetDevice(CreateGlDevice());
    Rendering().SetCheckingKept(1);
    const auto painting = std::make_shared<RenderTexture>(TextureDescription{.width = 32, .height = 32});
    Camera& painter = *Assets().Load<Template>("Painter").Instantiate()->GetComponent<Camera>();
    painter.SetTarget(painting);
    Rendering().RenderCamera(painter);
    const Sprite painted(painting, Vec2(32));
    Get<Image>("Painted").SetSprite(&painted);
    const Handle<SceneObject> board = Assets().Load<Template>("Board").Instantiate();
    ScreenDissolveEffect& frost = Get<ScreenDissolveEffect>("Kept");
    frost.SetProgress(0.5f);
    const auto rest = [&] { Step(CanvasKeeper::RestingFrames + 1); };
    rest();

    frost.SetProgress(0.7f);
    rest();
    RectOf("Kept").SetSizeDelta({380, 560});
    rest();
    RectOf("Kept").SetAnchoredPosition({70, 220});
    rest();
    // Within the pixels that it covers.
    RectOf("Kept").SetSizeDelta({379.5f, 559.5f});
    rest();
    frost.SetMaterial(Material::Load("Rime"));
    rest();
    painter.SetBackground(Color::White());
    Rendering().RenderCamera(painter);
    rest();
    RectOf("Window").SetAnchoredPosition({560, 60});
    RectOf("Window/Pane").SetAnchoredPosition({40, 40});
    rest();
    board->Find("Eye")->SetPosition({-1.5f, 1.2f, -10});
    rest();
    const Picture picture = Rendering().Capture();
    EXPECT_GT(picture.At(650, 650)[0], 0xF0);
    EXPECT_LT(picture.At(570, 150)[0], 0x30) << "the clip hides the pane out of the window";
    EXPECT_GT(picture.At(650, 380)[1], 0xA0) << "the board, where the camera sees it now";
}

TEST_F(EffectTest, ImagesAreGreyedAndHoledThroughMaterialsOfTheirOwn) {
    const auto root = Make(R"({"Canvas": {}, "children": [
        {"name": "Card", "GrayscaleEffect": {}, "children": [{"name": "Face", "Image": {}}]},
        {"name": "Veil", "Image": {"material": "Materials/MaskedVeil"}, "BlackveilMask": {"image": ".", "masks": [
            ["Icons/Gem", 0.25, 0], ["Icons/Gem", 0.5, [0, 0.25]], ["Icons/Gem", 1, 0]]}}]})");
    const auto material = [&](std::string_view name) {
        return root->FindBelow(name)->GetComponent<Image>()->GetMaterial();
    };

    root->GetComponentInChildren<GrayscaleEffect>()->Show();
    EXPECT_EQ(material("Face")->GetFloat("_EffectAmount"), 1);
    EXPECT_EQ(Material::Load("Materials/Grayscale")->GetFloat("_EffectAmount"), 0);

    for (const int slot : {1, 2})
        root->GetComponentInChildren<BlackveilMask>()->SetPosition(slot, {0.5f, 0.5f});
    EXPECT_EQ(material("Veil")->GetVector("_MaskPosition"), Vec4(-1, -1, 0, 0));
    EXPECT_EQ(material("Veil")->GetVector("_MaskPosition2"), Vec4(0.5f, 0.75f, 0, 0));
    EXPECT_EQ(Material::Load("Materials/MaskedVeil")->Find("_MaskSize"), nullptr);
}

TEST_F(EffectTest, AFlightBulgesToTheLeftAndEndsOnItsTarget) {
    const auto root = Make(R"({"children": [{"name": "From"}, {"name": "To", "position": [10, 0, 0]},
        {"name": "Coin", "CanvasGroup": {}, "SingleObjectPathAnimator": {
            "startPos": "From", "endPos": "To", "canvasGroup": ".", "duration": 1, "delay": 0,
            "ease": "Linear", "scaleCurve": "Linear", "alpha": [[0, 1], [1, 0]]}}]})");
    const Handle<SceneObject> coin = root->Find("Coin");
    coin->GetComponent<SingleObjectPathAnimator>()->Play();
    StepSeconds(0.5f);
    EXPECT_LT(glm::distance(coin->Position(), Vec3(5, 2, 0)), 0.3f);
    EXPECT_NEAR(coin->LocalScale().x, 0.5f, 0.03f);
    StepSeconds(0.6f);
    EXPECT_LT(glm::distance(coin->Position(), Vec3(10, 0, 0)), 0.001f);
    EXPECT_EQ(coin->GetComponent<CanvasGroup>()->Alpha(), 0);
}

TEST_F(EffectTest, RenderersAreGivenTheirFrameTintAndGlint) {
    const auto root = Make(R"({
        "MeshRenderer": {"material": "#Strip"}, "FlipBookAtlasAssign": {},
        "ParticleColorFadeAnimationHelper": {"color": "#FF0000"}, "BlinkEffect": {"renderer": ".", "blinkWidth": 4},
        "$assets": {"Strip": {"$type": "Material", "shader": "Shaders/Unlit", "_TotalFrames": 4, "_AnimationSpeed": 10}}})");
    StepSeconds(0.5f);
    const PropertyBlock& properties = root->GetComponent<Renderer>()->Properties();
    EXPECT_NEAR(properties.GetFloat("_Frame"), Time().Now() * 10 - 4, 1e-4);
    EXPECT_EQ(properties.GetVector("_TintColor"), Vec4(1, 0, 0, 1));
    EXPECT_EQ(properties.GetFloat("_BlinkWidth"), 0.25f);
    root->GetComponent<FlipBookAtlasAssign>()->FitToElement();
    EXPECT_EQ(root->LocalScale(), Vec3(0.25f, 1, 1));

    // A material that gives no count of frames is one frame, not a division by zero.
    const auto single = Make(R"({"MeshRenderer": {"material": "#Still"}, "FlipBookAtlasAssign": {},
        "$assets": {"Still": {"$type": "Material", "shader": "Shaders/Unlit", "_AnimationSpeed": 10}}})");
    StepSeconds(0.5f);
    const float frame = single->GetComponent<Renderer>()->Properties().GetFloat("_Frame");
    EXPECT_TRUE(frame >= 0 && frame < 1) << frame;
    single->GetComponent<FlipBookAtlasAssign>()->FitToElement();
    EXPECT_EQ(single->LocalScale(), Vec3(1));
}

// As an animation writes a field of a component.
template <class T>
void Animate(Component& component, std::string_view name, T value) {
    const TypedValue record = RealTypeOf(component);
    *static_cast<T*>(Required(record.type->As<RecordType>().FindByContentName(name)).In(record.address)) = value;
    component.OnFieldsChanged();
}

TEST_F(EffectTest, AParticleTintIsGivenOnlyWhenItHasMovedFromTheOneGivenLast) {
    const auto root = Make(R"({"MeshRenderer": {"material": "Materials/Frost"},
        "ParticleColorFadeAnimationHelper": {"color": "#FF0000", "colorName": "_Glow"}})");
    PropertyBlock& properties = root->GetComponent<Renderer>()->Properties();
    Step();
    EXPECT_EQ(properties.GetColor("_Glow"), Color(1, 0, 0, 1));
    // Another hand's tint stands until the animated one moves.
    properties.SetColor("_Glow", Color(0, 0, 1, 1));
    Step();
    EXPECT_EQ(properties.GetColor("_Glow"), Color(0, 0, 1, 1));
    Animate(*root->GetComponent<ParticleColorFadeAnimationHelper>(), "color", Color(0, 1, 0, 1));
    Step();
    EXPECT_EQ(properties.GetColor("_Glow"), Color(0, 1, 0, 1));
    // Once enabled anew it has given nothing yet.
    properties.SetColor("_Glow", Color(0, 0, 1, 1));
    root->GetComponent<ParticleColorFadeAnimationHelper>()->SetEnabled(false);
    root->GetComponent<ParticleColorFadeAnimationHelper>()->SetEnabled(true);
    Step();
    EXPECT_EQ(properties.GetColor("_Glow"), Color(0, 1, 0, 1));
}

} // namespace
} // namespace ember::ui
