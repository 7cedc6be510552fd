#include "engine/FrameTime.h"
#include "engine/assets/AssetRef.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/RendererEffects.h"
#include "ui/effects/ScreenDissolveEffect.h"
#include "ui/effects/SingleObjectPathAnimator.h"

#include <algorithm>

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

TEST_F(EffectTest, ADissolveWithAReachDrawsOnlyTheFrameThatItsMaterialCanReach) {
    // A sheet of 100 by 200 whose pattern is 100 pixels to its unit, with a frame of 0.4 units at full progress.
    const auto sheet = Make(R"({"Canvas": {}, "children": [{"name": "Sheet", "RectTransform": {"size": [100, 200]},
        "ScreenDissolveEffect": {"material": "Materials/Frost", "aspectRatioControl": "Fill", "edgeReach": 0.4}}]})")
                           ->GetComponentInChildren<ScreenDissolveEffect>();
    const auto covered = [&](Vec2 point) {
        const CanvasMesh& mesh = sheet->GetMesh();
        int count = 0;
        for (size_t quad = 0; quad < mesh.vertices.size(); quad += 4) {
            const Vec2 low = mesh.vertices[quad].position;
            const Vec2 high = mesh.vertices[quad + 2].position;
            count += point.x >= low.x && point.x < high.x && point.y >= low.y && point.y < high.y;
        }
        return count;
    };
    // Each piece of the frame keeps the sheet's own coordinates.
    const auto keepsCoordinates = [&] {
        const Rect rect = sheet->GetRect();
        return std::ranges::all_of(sheet->GetMesh().vertices, [&](const CanvasVertex& vertex) {
            return glm::distance(vertex.uv, (vertex.position - rect.Min()) / rect.Size()) < 1e-5f;
        });
    };

    const std::tuple<float, size_t, std::vector<Vec2>, std::vector<Vec2>> cases[] = {
        // Half the way: 20 pixels deep on every side.
        {0.5f, 16, {{-49, -99}, {-31, 0}, {0, 81}, {49, 0}}, {{0, 0}, {-29, -79}, {29, 79}}},
        // All the way: 40 pixels, which leave 20 of the width in the middle.
        {1, 16, {{-11, 0}, {11, 0}, {0, -61}}, {{-9, 0}, {9, 0}, {0, 59}}},
    };
    for (const auto& [progress, vertices, inside, outside] : cases) {
        sheet->SetProgress(progress);
        EXPECT_EQ(sheet->GetMesh().vertices.size(), vertices) << progress;
        for (const Vec2& point : inside)
            EXPECT_EQ(covered(point), 1) << progress << ": " << point.x << ", " << point.y;
        for (const Vec2& point : outside)
            EXPECT_EQ(covered(point), 0) << progress << ": " << point.x << ", " << point.y;
        EXPECT_TRUE(keepsCoordinates()) << progress;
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
