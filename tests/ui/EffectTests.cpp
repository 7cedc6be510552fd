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
