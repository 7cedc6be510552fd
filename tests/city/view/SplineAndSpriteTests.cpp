/*
 * Checks the curves that carry things along a path, the decals and images drawn from sprites, and
 * the smoothing of edges. The spline tests need no engine and compare values with ones that can be
 * worked out by hand. The sprite tests build renderers from content or in code and look at their
 * meshes, materials and bounds, above all at what is shared and when it is let go. The last test
 * draws real pictures and counts the shades in them.
 */
#include "city/view/Antialiasing.h"
#include "city/view/splines/CatmullRomSpline.h"
#include "city/view/sprites/SpriteRenderers.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "support/GlTest.h"

#include <gmock/gmock.h>

#include <set>

namespace ember::city {
namespace {

using SpriteRendererTest = test::EngineTest;
using AntialiasingTest = test::GlTest;

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-4f;
}

TEST(CatmullRomSpline, SpreadsBarePointsOverTheDurationAndStopsAtItsEnds) {
    const Vec3 points[] = {{0, 0, 0}, {0, 0, 5}, {1, 0, 0}, {2, 0, 8}, {3, 0, 0}};
    const CatmullRomSpline spline(points, false, 6, 10, true, true);
    EXPECT_EQ(spline.Keyframes(), 4);
    // The keys share the duration evenly: four keys over 6 from a start of 10 stand at 10, 12, 14
    // and 16. So 13 is halfway between the middle two, and times outside 10 to 16 give the end
    // points.
    EXPECT_EQ(spline.GetTime(2), 14);
    EXPECT_THAT(spline.Get(13), IsNear(Vec3(1.5f, 0, 4)));
    EXPECT_THAT(spline.Get(-5), IsNear(Vec3(0)));
    EXPECT_THAT(spline.Get(99), IsNear(Vec3(3, 0, 0)));
    EXPECT_THROW(CatmullRomSpline(points, false, 0, 0, false, false), ArgumentError);
}

TEST(CatmullRomSpline, ALoopIsSmoothAcrossItsSeam) {
    const Vec3 square[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    const CatmullRomSpline loop(square, true, 4, 0, false, false);
    // At 0.5 the neighbours are (0, -1), (1, 0), (0, 1) and (-1, 0), the first taken from across
    // the seam. With the midpoint weights -1, 9, 9 and -1 over 16 both coordinates come to 10 / 16
    // = 0.625. Times wrap by the duration, so 4.5 equals 0.5 and -0.5 equals 3.5.
    for (const auto& [time, y] : {std::pair{0.5f, 0.625f}, {4.5f, 0.625f}, {3.5f, -0.625f}, {-0.5f, -0.625f}})
        EXPECT_THAT(loop.Get(time), IsNear(Vec3(0.625f, y, 0)));
    // A loop of a single point has no stretch to move along and gives that point at any time.
    EXPECT_EQ(CatmullRomSpline(std::span(square, 1), true, 4, 0, false, false).Get(3), square[0]);
}

TEST(CatmullRomSpline, RotationsTakeTheShortWay) {
    // The second key is negated, which leaves the rotation as it is but puts it on the far side of
    // the first. A blend that did not allow for this would miss the 45 degrees halfway.
    const CatmullRomSplineQ::Point keys[] = {{Quat(), 0}, {-FromEuler({90, 0, 0}), 1}};
    EXPECT_LT(Angle(CatmullRomSplineQ(keys, false).Get(0.5f), FromEuler({45, 0, 0})), 0.1f);
    const Quat turns[] = {Quat(), FromEuler({0, 90, 0}), FromEuler({30, 0, 0})};
    EXPECT_EQ(CatmullRomSplineQ(turns, false, 1, 0, false).Keyframes(), 2);
}

constexpr std::string_view Decal = R"({
    "CustomSpriteRenderer": {"spriteInfo": "#Blot", "sourceMaterial": "Materials/Unlit", "useRandomOffset": true},
    "$assets": {"Blot": {"$type": "CustomSpriteInfo", "sprite": "Icons/Gem", "sourceTextureWidth": 64,
        "vertices": [[2, 0, 0], [3, 4, 0], [6, 0, 0]], "boundsMask": [0, 0, 0], "indices": [0, 1, 2]}}})";

TEST_F(SpriteRendererTest, SmallDecalsShareAMaterialUntilTheLastGoes) {
    AddContent("Decal.json", Decal);
    const Template& decal = Assets().Load<Template>("Decal");
    const auto first = decal.Instantiate<CustomSpriteRenderer>(), second = decal.Instantiate<CustomSpriteRenderer>();
    // A weak pointer watches the material without keeping it alive, so it expires when the last
    // renderer lets go.
    const std::weak_ptr material = first->GetMaterial();
    EXPECT_EQ(first->GetMaterial(), second->GetMaterial());
    EXPECT_TRUE(first->GetMaterial()->IsKeywordEnabled(MaterialInstances::RandomKeyword));
    // The vertex (3, 4) within bounds of 2 to 6 by 0 to 4 gives 0.25 and 1; the third number is
    // the source texture's width.
    EXPECT_EQ(first->GetMesh()->Data().uvs[0][1], Vec4(0.25f, 1, 64, 0));
    // Small decals have meshes of their own, and the random offset that tells two of them apart is
    // kept in the vertices. This is what lets them share one material.
    EXPECT_NE(first->GetMesh()->Data().uvs[2], second->GetMesh()->Data().uvs[2]);

    first->Owner().DestroyNow();
    EXPECT_FALSE(material.expired());
    second->Owner().DestroyNow();
    EXPECT_TRUE(material.expired());
}

TEST_F(SpriteRendererTest, LargeDecalsShareTheMeshAndInvalidOnesHoldNothing) {
    AddContent("Decal.json", Decal);
    const Template& decal = Assets().Load<Template>("Decal");
    auto& blot = Assets().Load<CustomSpriteInfo>("Decal#Blot");
    const Sprite* sprite = blot.GetInfo().sprite;
    // With 226 vertices the decal counts as large: the mesh is shared, and the offset moves from
    // the vertices to each renderer's properties.
    blot.Set(sprite, 64, std::vector(226, Vec3(1)), std::vector(226, Vec4()), {}, {0, 1, 2});
    const auto first = decal.Instantiate<CustomSpriteRenderer>(), second = decal.Instantiate<CustomSpriteRenderer>();
    EXPECT_EQ(first->GetMesh(), second->GetMesh());
    EXPECT_NE(first->Properties().GetVector("_RandomOffset"), second->Properties().GetVector("_RandomOffset"));

    first->Owner().DestroyNow();
    second->Owner().DestroyNow();
    // Three vertices allow the indices 0 to 2, so the 3 makes the data invalid. The renderer then
    // gets no material, and one error is logged.
    blot.Set(sprite, 64, std::vector(3, Vec3(1)), std::vector(3, Vec4()), {}, {0, 1, 3});
    EXPECT_FALSE(decal.Instantiate<CustomSpriteRenderer>()->GetMaterial());
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre("[CustomSpriteInfo] - invalid mesh data"));
}

TEST_F(SpriteRendererTest, AnImageIsFittedIntoItsRectangle) {
    const Sprite wide(Texture::White(), {2, 1});
    const auto image = SceneObject::Create("Image")->AddComponent<SpriteImageRenderer>();
    image->SetSprite(&wide);
    EXPECT_EQ(image->WorldBounds().Min(), Vec3(-0.5f, -0.25f, 0));
    image->SetSize({4, 1});
    image->SetAnchor({1, 0});
    // The 2 by 1 image fills the height of the 4 by 1 rectangle and leaves 2 units of width free.
    // An anchor of 1 puts it at the right end, from 0 to 2.
    EXPECT_EQ(image->WorldBounds().Min(), Vec3(0, -0.5f, 0));
    image->SetPreserveAspectRatio(false);
    EXPECT_EQ(image->WorldBounds().size, Vec3(4, 1, 0));
    image->SetColor(Color::Black());
    Step();
    EXPECT_EQ(image->GetMesh()->Data().colors[0], Color::Black());
}

// What a change too small to see would move stays where it was, and a tint is held as bytes are.
TEST_F(SpriteRendererTest, AnImageIgnoresTheLeastChangesAndHoldsItsTintInBytes) {
    const Sprite wide(Texture::White(), {2, 1});
    const auto image = SceneObject::Create("Image")->AddComponent<SpriteImageRenderer>();
    image->SetSprite(&wide);
    image->SetOffset({1e-6f, 0});
    image->SetSize({1 + 1e-6f, 1});
    EXPECT_EQ(image->WorldBounds().Min(), Vec3(-0.5f, -0.25f, 0));
    EXPECT_EQ(image->WorldBounds().size, Vec3(1, 0.5f, 0));

    // 0.201 * 255 is 51.255, which is held as 51, and values outside 0 to 1 are cut to the nearer
    // end.
    image->SetColor({0.201f, 1.5f, -1, 1});
    Step();
    EXPECT_EQ(image->GetMesh()->Data().colors[0], (Color{51 / 255.f, 1, 0, 1}));
}

TEST_F(AntialiasingTest, EitherMeansPutsGreysOnAHardEdge) {
    AddContent("White.svg", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#FFFFFF"/></svg>)");
    AddContent("Edge.json", R"({"Camera": {"main": true, "orthographic": true}, "Antialiasing": {}, "children": [
        {"position": [0, 0, 5], "rotation": [0, 0, 20], "SpriteImageRenderer": {"sprite": "White", "size": 4, "material": "Materials/Unlit"}}]})");
    const auto antialiasing = Assets().Load<Template>("Edge").Instantiate<Antialiasing>();
    const Camera& camera = *antialiasing->GetComponent<Camera>();
    using enum Antialiasing::Algorithm;
    // The pass's material is made on the way in and put away on the way out.
    for (const auto& [mode, samples] : {std::pair{MSAAx4, 4}, {FXAA, 0}, {None, 0}, {FXAA, 0}, {MSAAx2, 2}}) {
        antialiasing->SetMode(mode);
        std::set<int> shades;
        for (const Picture::Pixel& pixel : Draw().pixels)
            shades.insert(pixel[0]);
        // A white square turned by 20 degrees has slanted edges. Without smoothing the picture
        // holds no more than two shades, so a third one means greys along the edges.
        EXPECT_EQ(shades.size() > 2, mode != None) << EnumName(mode);
        EXPECT_EQ(Rendering().MultisampleCount(), samples);
        EXPECT_EQ(camera.AllowsMultisampling(), samples > 0);
        EXPECT_EQ(antialiasing->IsEnabled(), mode == FXAA) << EnumName(mode);
        EXPECT_EQ(antialiasing->FxaaMaterial() != nullptr, mode == FXAA) << EnumName(mode);
    }
    antialiasing->Owner().DestroyNow();
    EXPECT_EQ(Rendering().MultisampleCount(), 0);
}

} // namespace
} // namespace ember::city
