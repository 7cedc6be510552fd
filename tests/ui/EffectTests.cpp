#include "engine/FrameTime.h"
#include "engine/assets/AssetRef.h"
#include "engine/canvas/Canvas.h"
#include "engine/desktop/GlDevice.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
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

// How many of the sheet's edges the pattern is read along in a piece: both in the corners, where the piece says so
// with a box, one where it is textured, none where it is flat.
int EdgesRead(const CanvasVertex& vertex) {
    if (vertex.shading == CanvasShading::Flat)
        return 0;
    return vertex.boxHalfSize.x > 0 ? 2 : 1;
}

TEST_F(EffectTest, ADissolveWithAReachDrawsOnlyTheFrameThatItsMaterialCanReach) {
    // A sheet of 100 by 200 whose pattern is 100 pixels to its unit, with a frame of 0.4 units at full progress and a
    // pattern 0.25 units deep along each edge.
    const auto sheet = Make(R"({"Canvas": {}, "children": [{"name": "Sheet", "RectTransform": {"size": [100, 200]},
        "ScreenDissolveEffect": {"material": "Materials/Frost", "aspectRatioControl": "Fill", "edgeReach": 0.4,
                                 "edgeDepth": 0.25}}]})")
                           ->GetComponentInChildren<ScreenDissolveEffect>();
    // The pieces over a point, by how many edges each reads.
    const auto covering = [&](Vec2 point) {
        const CanvasMesh& mesh = sheet->GetMesh();
        std::vector<int> edges;
        for (size_t quad = 0; quad < mesh.vertices.size(); quad += 4) {
            const Vec2 low = mesh.vertices[quad].position;
            const Vec2 high = mesh.vertices[quad + 2].position;
            if (point.x >= low.x && point.x < high.x && point.y >= low.y && point.y < high.y)
                edges.push_back(EdgesRead(mesh.vertices[quad]));
        }
        return edges;
    };
    // Each piece of the frame keeps the sheet's own coordinates, and each of its quads is one kind of piece.
    const auto keepsCoordinates = [&] {
        const CanvasMesh& mesh = sheet->GetMesh();
        const Rect rect = sheet->GetRect();
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const CanvasVertex& vertex = mesh.vertices[i];
            if (glm::distance(vertex.uv, (vertex.position - rect.Min()) / rect.Size()) > 1e-5f ||
                EdgesRead(vertex) != EdgesRead(mesh.vertices[i / 4 * 4]))
                return false;
        }
        return true;
    };

    // Points from the middle of the sheet, with the edges whose pattern reaches them (25 pixels in) at either
    // progress, or none for a point out of the frame.
    const std::tuple<float, std::vector<std::pair<Vec2, int>>, std::vector<Vec2>> cases[] = {
        // Half the way: 20 pixels deep on every side, all within the pattern's depth of an edge.
        {0.5f,
         {{{-49, -99}, 2}, {{-31, 0}, 1}, {{0, 81}, 1}, {{49, 0}, 1}, {{-31, -76}, 2}, {{-31, -74}, 1}},
         {{0, 0}, {-29, -79}, {29, 79}}},
        // All the way: 40 pixels, which leave 20 of the width in the middle; from 25 pixels in, no pattern.
        {1,
         {{{-11, 0}, 0},
          {{11, 0}, 0},
          {{0, -61}, 0},
          {{-26, -76}, 2},
          {{-26, -74}, 1},
          {{-24, -74}, 0},
          {{-49, 99}, 2},
          {{0, 99}, 1},
          {{49, 0}, 1}},
         {{-9, 0}, {9, 0}, {0, 59}}},
    };
    for (const auto& [progress, inside, outside] : cases) {
        sheet->SetProgress(progress);
        for (const auto& [point, edges] : inside)
            EXPECT_EQ(covering(point), std::vector{edges}) << progress << ": " << point.x << ", " << point.y;
        for (const Vec2& point : outside)
            EXPECT_TRUE(covering(point).empty()) << progress << ": " << point.x << ", " << point.y;
        EXPECT_TRUE(keepsCoordinates()) << progress;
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
    Show(R"({"Image": {"color": "#203040"}}, )" + sheet("Pieces", 50, R"(, "edgeReach": 0.36, "edgeDepth": 0.25)") +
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
}

} // namespace
} // namespace ember::ui
