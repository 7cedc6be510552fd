#include "engine/assets/AssetCatalogue.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "rendering/FogOfWar.h"
#include "rendering/ReducedResolution.h"
#include "rendering/shadows/MeshShadowsBaker.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/ShadowTestComponents.h"
#include "support/GlTest.h"
#include "support/SessionTest.h"

#include <algorithm>
#include <functional>
#include <ranges>

namespace ember::rendering {
namespace {

// Seen from straight above. The sun shines towards +x at 45 degrees, so the post shades the ground from x = 1 to 5.
constexpr char Yard[] = R"({"children": [
  {"name": "Camera", "position": [0, 30, 0], "rotation": [90, 0, 0], "AutoResolution": {},
   "Camera": {"main": true, "orthographic": true, "orthographicSize": 8, "farClip": 60, "stencilClear": 63,
              "cullingMask": ["Default"],
              "features": [{"$type": "MeshShadowsRenderFeature"}, {"$type": "CustomDepthTextureRenderFeature"},
                           {"$type": "FogOfWarRenderFeature"}]}},
  {"name": "Upscaler", "include": "Prefabs/Upscaler"},
  {"name": "Sun", "rotation": [45, 90, 0], "Light": {"intensity": 0.4}},
  {"name": "Shadows", "MeshShadowsManager": {"meshShadowsContainer": {}}, "SceneryShadows": {}},
  {"name": "Settings", "ReduceResolutionManager": {}},
  {"name": "Ground", "ModelInstance": {"model": "Ground"}},
  {"name": "Post", "ModelInstance": {"model": "Post"}}
]})";

template <class Base>
class YardTest : public Base {
protected:
    YardTest() {
        this->AddContent("Ground.model",
                         R"({"box": [16, 0.1, 16], "at": [0, -0.1, 0], "color": "#CCCCCC", "vary": 0})");
        // Of blocks that touch, so that more than two faces meet at some edges.
        this->AddContent("Post.model", R"({"box": [2, 2, 1], "color": "#CCCCCC",
            "at": [[0, 0, -0.5], [0, 0, 0.5], [0, 2, -0.5], [0, 2, 0.5]]})");
        // Three blocks that overlap without sharing a corner: a post through a board, and a chimney through both.
        this->AddContent("Blocks.model", R"({"color": "#CCCCCC", "vary": 0, "shapes": [
            {"box": [1, 3, 1]}, {"box": [2.4, 0.4, 2.4], "at": [0, 2, 0]}, {"box": [0.6, 1.6, 0.6], "at": [0.3, 2.2, 0]}]})");
        this->AddContent("BlockPile.json", R"({"ModelInstance": {"model": "Blocks"}})");
        this->AddContent("Figure.model", R"({"shapes": [{"bone": "Body", "box": [2, 4, 2], "color": "#CCCCCC"}]})");
        this->AddContent("Walker.json", R"({"ModelInstance": {"model": "Figure"}, "SkinnedMeshShadowCaster": {}})");
        this->AddContent("ShortWalker.json", R"({"ModelInstance": {"model": "Figure"},
            "SkinnedMeshShadowCaster": {"projectOnPlane": true, "extrusion": 0.3}})");
        this->AddContent("FloorWalker.json", R"({"ModelInstance": {"model": "Figure"},
            "SkinnedMeshShadowCaster": {"sweepToFloor": true}})");
        this->AddContent("Cart.json", R"({"ModelInstance": {"model": "Post"}, "DynamicMeshShadowCaster": {}})");
        this->AddContent("FloorCart.json", R"({"ModelInstance": {"model": "Post"},
            "DynamicMeshShadowCaster": {"sweepToFloor": true}})");
        this->AddContent("Probe.json", R"({"ModelInstance": {"model": "Figure"},
            "TestMeshShadows": {"sourceMeshFilter": "."},
            "TestTrianglesVisibility": {"meshFilter": ".", "algorithm": "Scanline"}})");
        this->AddContent("Fog.json", R"({"$type": "FogOfWarSettings", "fogColor": "#000000"})");
        // Whose high fog thins out below the post's top.
        this->AddContent("ThinFog.json", R"({"$type": "FogOfWarSettings", "fogColor": "#000000",
            "highFogMinHeight": 1, "highFogMaxHeight": 5})");
        // And whose low fog is so thick that the high fog adds less than all to it.
        this->AddContent("ThickLowFog.json", R"({"$type": "FogOfWarSettings", "fogColor": "#000000",
            "highFogMinHeight": 1, "highFogMaxHeight": 5, "lowFogStrength": 1})");
        this->AddContent("Yard.json", Yard);
        // Whose lowest ground lies just over its floor.
        this->AddContent("FlooredYard.json", R"({"include": "Yard",
            "override": {"Shadows": {"MeshShadowsManager": {"floorHeight": -0.02}}}})");
        this->AddContent("BakedPost.json", R"({"ModelInstance": {"model": "Post"}})");
        this->AddContent("Dummy.json", R"({"ModelInstance": {"model": "Figure"}})");
        // Draws nothing, and clears only the depth and the stencil of its target.
        this->AddContent("StencilWiper.json", R"({"Camera": {"clear": "Depth", "stencilClear": 0, "cullingMask": [],
            "drawOrder": -10}, "active": false})");
        // With no indoor pass, as the city draws it: the volumes' counts are kept in the stencil between frames.
        this->AddContent("KeptYard.json", R"({"include": "Yard", "override": {"Camera": {"Camera": {"features": [
            {"$type": "MeshShadowsRenderFeature", "renderIndoor": false}, {"$type": "CustomDepthTextureRenderFeature"},
            {"$type": "FogOfWarRenderFeature"}]}}}})");
        GetScreen().Resize(64, 64);
        Scenes().Load(Assets().template Load<Template>("Yard"));
        this->Step(2);
    }

    static Handle<SceneObject> Place(std::string_view key, float z) {
        const Handle<SceneObject> object = Assets().Load<Template>(key).Instantiate();
        object->SetPosition({0, 0, z});
        return object;
    }
};

class Pixels : public YardTest<test::GlTest> {
protected:
    int Brightness(float x, float z) { return Draw().At(SaturatingCast(32 + 4 * x), SaturatingCast(32 + 4 * z))[0]; }
    bool IsShaded(float x, float z) { return Brightness(x, z) < Brightness(-6, -6) - 15; }
};

TEST_F(Pixels, BakedShadowFallsBehindItsCasterInBothModes) {
    for (const MeshShadowsMode mode : {MeshShadowsMode::VolumeShadows, MeshShadowsMode::PlaneShadows}) {
        SCOPED_TRACE(EnumName(mode));
        MeshShadowsManager::SetMode(mode);
        for (const float x : {1.5f, 3.f, 4.5f})
            EXPECT_TRUE(IsShaded(x, 0.5f) && IsShaded(x, -0.5f)) << x;
        EXPECT_EQ(Brightness(1.5f, 0.5f), Brightness(4.5f, 0.5f));
        EXPECT_FALSE(IsShaded(3, 2) || IsShaded(6, 0) || IsShaded(-2, 0) || IsShaded(0, 0));

        MeshShadowsManager::SetDebugDrawing(true);
        const Picture::Pixel marked = Draw().At(44, 34);
        EXPECT_GT(std::max(marked[0], marked[1]), marked[2] + 60);
        MeshShadowsManager::SetDebugDrawing(false);
    }
    MeshShadowsManager::SetMode(MeshShadowsMode::Disabled);
    EXPECT_FALSE(IsShaded(3, 0));
}

// Plane shadows show the colour of the frame that draws them, not what was set by whatever drew before: the first frame
// after a change shows the new colour, and drawing a frame twice shows the same picture.
TEST_F(Pixels, PlaneShadowsShowTheColourOfTheirOwnFrame) {
    MeshShadowsManager::SetMode(MeshShadowsMode::PlaneShadows);
    const int before = Brightness(3, 0.5f);
    ASSERT_TRUE(IsShaded(3, 0.5f));
    MeshShadowsManager::SetShadowColor(Color(0.05f, 0.05f, 0.06f, 1));
    const int first = Brightness(3, 0.5f);
    EXPECT_LT(first, before - 10);
    EXPECT_EQ(Brightness(3, 0.5f), first);
}

TEST_F(Pixels, MovingShadowsFollowBonesAndObjects) {
    const Handle<SceneObject> walker = Place("Walker", 5);
    const Handle<SceneObject> cart = Place("Cart", -5);
    EXPECT_TRUE(IsShaded(3, 5) && IsShaded(3, -5));

    walker->Find("Body")->SetLocalPosition({0, 0, -2});
    cart->SetPosition({0, 0, -3});
    EXPECT_TRUE(IsShaded(3, 3) && IsShaded(3, -3));
    EXPECT_FALSE(IsShaded(3, 5) || IsShaded(3, -5));

    walker->Destroy();
    Step();
    EXPECT_FALSE(IsShaded(3, 3));
}

// Blocks that overlap without sharing a corner each sweep a volume of their own. Where those overlap the ground is
// shaded once, as deeply as where one of them falls, and none of them is cut short.
TEST_F(Pixels, OverlappingBlocksShadeWhatEachOfThemShades) {
    MeshShadowsBaker::AddCasters(*Place("BlockPile", 5));
    for (const auto [x, z] : {std::pair(3.f, 5.f), {1.6f, 5.9f}, {2.f, 5.9f}, {2.f, 4.1f}, {4.1f, 5.f}}) {
        EXPECT_TRUE(IsShaded(x, z)) << x << " " << z;
        EXPECT_EQ(Brightness(x, z), Brightness(3, 5)) << x << " " << z;
    }
    for (const auto [x, z] : {std::pair(4.9f, 5.f), {4.1f, 5.9f}, {2.f, 6.7f}, {0.f, 5.9f}, {-1.5f, 5.f}})
        EXPECT_FALSE(IsShaded(x, z)) << x << " " << z;
}

// A citizen's volume ends just under the ground, and a hero's at the floor under every ground, which is all that the
// ground needs of them.
TEST_F(Pixels, AFigureSweptToUnderItsFeetOrToTheFloorShadesWhatALongSweepShades) {
    Place("Walker", 5);
    Place("ShortWalker", -5);
    Place("FloorWalker", -2.5f);
    // The last is a half pixel short of the shadow's end, which a volume ending over the ground would not reach.
    for (const float x : {1.5f, 3.f, 4.5f, 4.85f}) {
        EXPECT_TRUE(IsShaded(x, 5) && IsShaded(x, -5) && IsShaded(x, -2.5f)) << x;
        EXPECT_EQ(Brightness(x, 5), Brightness(x, -5)) << x;
        EXPECT_EQ(Brightness(x, 5), Brightness(x, -2.5f)) << x;
    }
    EXPECT_FALSE(IsShaded(6, 5) || IsShaded(6, -5) || IsShaded(6, -2.5f) || IsShaded(-2, -5));
}

// A moving part high on a building, here a post 2 tall whose base is 1 over the ground, casts down to the floor from
// wherever it is, however it is scaled.
TEST_F(Pixels, AMovingPartSweptToTheFloorReachesTheGroundFromOnHigh) {
    const Handle<SceneObject> cart = Place("FloorCart", 3);
    cart->SetPosition({0, 1, 3});
    cart->SetLocalScale({1, 0.5f, 1});
    for (const float x : {1.5f, 2.5f, 3.5f, 3.85f})
        EXPECT_TRUE(IsShaded(x, 3)) << x;
    EXPECT_FALSE(IsShaded(4.5f, 3));
}

// A scene whose ground lies no lower than y = 0 ends its volumes at its floor, just under that, and not at the default
// floor far below. What they shade is what a volume to the default floor shades, from a baked post on a stand 1 high,
// a figure, a moving part on high and a citizen: each shadow still reaches its end on the ground.
TEST_F(Pixels, VolumesEndingAtTheScenesFloorShadeTheWholeOfTheirShadows) {
    Scenes().Load(Assets().Load<Template>("FlooredYard"));
    ASSERT_FLOAT_EQ(MeshShadowsManager::Floor(), -0.02f);
    const Handle<SceneObject> post = Place("BakedPost", 5);
    post->SetPosition({0, 1, 5});
    MeshShadowsBaker::AddCasters(*post);
    Place("FloorWalker", -2.5f);
    Place("ShortWalker", -5);
    const Handle<SceneObject> cart = Place("FloorCart", 2.5f);
    cart->SetPosition({0, 1, 2.5f});
    cart->SetLocalScale({1, 0.5f, 1});
    std::vector<float> ends;
    const Delegate<void(const RenderingData&, CommandBuffer&)> measure = [&](const RenderingData&, CommandBuffer&) {
        ends.clear();
        for (const FrameVolume& volume : MeshShadowsManager::Volumes())
            ends.push_back(volume.bounds.Min().y);
    };
    Rendering().CameraDrawn += measure;
    Step();
    Rendering().CameraDrawn -= measure;
    // Both baked posts, the cart and the two figures, the one swept to the floor and the one projected under its feet.
    EXPECT_EQ(ends.size(), 5u);
    for (const float end : ends)
        EXPECT_NEAR(end, -0.02f, 1e-3f);

    // The post's top stands 5 over the ground, and the cart's 3; the figures' 4.
    for (const auto [x, z] : {std::pair(5.85f, 5.f), {3.85f, 2.5f}, {4.85f, -2.5f}, {4.85f, -5.f}}) {
        for (const float along : {0.3f, 0.6f, 1.f})
            EXPECT_TRUE(IsShaded(1 + (x - 1) * along, z)) << x * along << " " << z;
        EXPECT_FALSE(IsShaded(x + 0.6f, z)) << x << " " << z;
    }
}

// Counts kept in the stencil where nothing moved them, and counted again where something did, shade each frame as
// counting them all anew does: the same moves played in the yard that keeps them and in the one that does not give
// the same pictures, while a frame in which nothing moved counts no volume again.
TEST_F(Pixels, CountsKeptFromFrameToFrameShadeWhatCountingAnewShades) {
    struct Frame {
        Picture picture;
        int triangles;
    };
    const auto play = [&](std::string_view yard) {
        Scenes().Load(Assets().Load<Template>(yard));
        // A target of its own, as the city's camera draws into: the screen's stencil may not outlast a frame.
        const auto target =
            std::make_shared<RenderTexture>(TextureDescription{.width = 64, .height = 64, .depthStencil = true});
        Scenes().FindObject("Camera")->GetComponent<Camera>()->SetTarget(target);
        Step(2);
        MeshShadowsBaker::AddCasters(*Place("BakedPost", 5));
        const Handle<SceneObject> walker = Place("Walker", -5);
        const Handle<SceneObject> cart = Place("Cart", 2);
        std::vector<Frame> frames;
        const auto draw = [&] {
            Draw();
            frames.push_back({Rendering().Device().ReadPixels(target), Rendering().Statistics().triangles});
        };
        draw();
        draw();
        // Within the frame's cells and out of them; into the post's shadow; gone.
        walker->Find("Body")->SetLocalPosition({0, 0, 1});
        draw();
        cart->SetPosition({-6, 0, -6});
        draw();
        cart->SetPosition({2, 0, 4});
        draw();
        cart->Destroy();
        for (int still = 0; still < 3; ++still)
            draw();
        return frames;
    };
    const std::vector<Frame> kept = play("KeptYard");
    const std::vector<Frame> anew = play("Yard");
    ASSERT_EQ(kept.size(), anew.size());
    for (std::size_t frame = 0; frame < kept.size(); ++frame) {
        const Picture& picture = kept[frame].picture;
        EXPECT_EQ(test::WorstDifference(picture, {0, 0, picture.width, picture.height}, anew[frame].picture, 0, 0), 0)
            << frame;
    }
    // The baked post's shadow, against open ground.
    EXPECT_LT(kept.back().picture.At(44, 52)[0] + 15, kept.back().picture.At(8, 56)[0]);
    EXPECT_LT(kept[1].triangles, anew[1].triangles);
    EXPECT_LT(kept.back().triangles, anew.back().triangles);
}

// The window keeps no alpha, so a screen whose alpha the shadows' shade reads is never drawn in the window: its
// second frame, the first that could be, shades as the first does.
TEST_F(Pixels, AScreenWhoseAlphaTheShadowsReadShadesAlikeInEveryFrame) {
    const int first = Brightness(3, 0);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Brightness(3, 0), first) << frame;
    EXPECT_LT(first + 15, Brightness(-6, -6));
}

// With the check of what is kept on, each frame is drawn again counting every volume afresh, and a difference is a
// logged error. What moves a pixel's count must reach its cell's sign: the depth of a crate that casts no shadow moved
// into the post's shadow, a figure that casts none moving within the cells that its box covers, and another camera
// that clears the stencil of the same target between two frames.
TEST_F(Pixels, CountsKeptAreTheCountsOfDepthBonesAndOtherWritersAsTheyStand) {
    Scenes().Load(Assets().Load<Template>("KeptYard"));
    const auto target =
        std::make_shared<RenderTexture>(TextureDescription{.width = 64, .height = 64, .depthStencil = true});
    Scenes().FindObject("Camera")->GetComponent<Camera>()->SetTarget(target);
    Step(2);
    Rendering().SetCheckingKept(1);
    const auto shaded = [&](float x, float z) {
        const Picture picture = Rendering().Device().ReadPixels(target);
        const auto at = [&](float x, float z) {
            return picture.At(SaturatingCast(32 + 4 * x), SaturatingCast(32 + 4 * z))[0];
        };
        return at(x, z) + 15 < at(-6, -6);
    };
    const Handle<SceneObject> crate = Place("BakedPost", -6);
    const Handle<SceneObject> figure = Place("Dummy", -6);
    figure->SetPosition({3, 0, -6});
    for (int frame = 0; frame < 3; ++frame)
        Draw();
    crate->SetPosition({3, 0, 0});
    Draw();
    EXPECT_FALSE(shaded(3, 0)) << "the crate's top rises out of the post's shadow";
    crate->Destroy();
    figure->SetPosition({3, 0, 0.5f});
    Draw();
    Draw();
    figure->Find("Body")->SetLocalPosition({0, 0, 0.5f});
    Draw();

    const Handle<SceneObject> wiper = Assets().Load<Template>("StencilWiper").Instantiate();
    Camera& wiping = *wiper->GetComponent<Camera>();
    wiping.SetTarget(target);
    Draw();
    Rendering().RenderCamera(wiping);
    Draw();
    EXPECT_TRUE(shaded(1.5f, -0.5f));
}

TEST_F(Pixels, IndoorsOnlyMixedShadowsFall) {
    Scenes().FindObject("Ground")->SetLayer(Layer::IndoorObjects);
    Place("Walker", 5);
    EXPECT_GT(Brightness(-6, -6), 100);
    EXPECT_FALSE(IsShaded(3, 0));
    EXPECT_TRUE(IsShaded(3, 5));
}

TEST_F(Pixels, DevelopersComponentsShowAndTimeAVolume) {
    const Handle<SceneObject> probe = Place("Probe", 5);
    const auto shadows = probe->GetComponent<TestMeshShadows>();
    shadows->GenerateShadowVolume();
    EXPECT_EQ(_log.TakeErrors(), std::vector<std::string>{"Front Groups: 1"});
    EXPECT_EQ(shadows->FrontEdges.size(), 6u);
    EXPECT_TRUE(IsShaded(3, 5));

    const auto visibility = probe->GetComponent<TestTrianglesVisibility>();
    visibility->Generate();
    EXPECT_EQ(visibility->Result()->Width(), 1024);
    EXPECT_TRUE(visibility->NewTimings().Binning.ends_with("ms"));
}

// Covers the ground where x and z are both positive.
class FogPatch final : public Object, public IFogOfWarRenderer {
public:
    const FogOfWarSettings* Settings() const override { return &Assets().Load<FogOfWarSettings>(SettingsKey); }
    std::shared_ptr<RenderTexture> CurrentFogMask() const override { return _mask; }
    std::shared_ptr<RenderTexture> GlobalFogMask() const override { return _mask; }
    Vec4 GlobalFogMaskBounds() const override { return {-8, -8, 16, 16}; }
    Vec2 GlobalFogHeightBounds() const override { return {}; }

    bool UpdateGlobalMask(CommandBuffer& cmd, const FogMaskTools& tools) override {
        DrawZone(cmd, tools, Transition ? _previous : _mask);
        if (Transition) {
            cmd.SetRenderTarget(_current);
            cmd.ClearRenderTarget({Color::Clear()});
            cmd.SetGlobal(FogMaskTools::PreviousMaskId, _previous);
            cmd.SetGlobal(FogMaskTools::CurrentMaskId, _current);
            cmd.SetGlobal(FogMaskTools::TransitionId, *Transition);
            cmd.SetRenderTarget(_mask);
            cmd.DrawMesh(tools.FullscreenMesh, Mat4(1), tools.FogMaterial, FogMaskTools::TransitionPass);
        }
        return true;
    }

    const FogCoverage* Coverage() const override { return Covered ? &*Covered : nullptr; }

    // The fogged quarter's texels as a coverage of the mask, or the opposite quarter's but for the two texels next to
    // the middle, over which the blur of a mask could spread.
    static FogCoverage Quarter(bool fogged) {
        FogCoverage coverage{.Size = {16, 16}, .Texels = std::vector<uint8_t>(256, FogCoverage::Clear)};
        const auto [from, to] = fogged ? std::pair(8, 16) : std::pair(0, 6);
        for (int y = from; y < to; ++y)
            for (int x = from; x < to; ++x)
                coverage.Texels[size_t(x + y * 16)] = FogCoverage::High;
        return coverage;
    }

    std::string SettingsKey = "Fog";
    std::optional<int> ZonePass = FogMaskTools::HighFogPass;
    // The zone covers the whole mask rather than its quarter.
    bool Everywhere = false;
    std::optional<FogCoverage> Covered;
    // How far the zone has gone from the mask since it was unlocked.
    std::optional<float> Transition;

private:
    void DrawZone(CommandBuffer& cmd, const FogMaskTools& tools, const std::shared_ptr<RenderTexture>& target) const {
        cmd.SetRenderTarget(target);
        cmd.ClearRenderTarget({Color::Clear()});
        cmd.SetViewProjection(Mat4(1), Mat4(1));
        if (ZonePass)
            cmd.DrawMesh(tools.FullscreenMesh, Everywhere ? Mat4(1) : ComposeMatrix({1, 1, 0}, {}, Vec3(1)),
                         tools.FogMaterial, *ZonePass);
    }

    static std::shared_ptr<RenderTexture> Mask() { return std::make_shared<RenderTexture>(TextureDescription{16, 16}); }

    std::shared_ptr<RenderTexture> _mask = Mask();
    std::shared_ptr<RenderTexture> _previous = Mask();
    std::shared_ptr<RenderTexture> _current = Mask();
};

TEST_F(Pixels, FogHidesMaskedCellsAndClearsWithTheMask) {
    const int clear = Brightness(4, 4);
    FogPatch fog;
    FogOfWarRenderPass::Register(&fog);
    EXPECT_LT(Brightness(4, 4), 5);
    EXPECT_EQ(Brightness(-4, 4), clear);
    EXPECT_EQ(Brightness(4, -4), clear);

    fog.ZonePass = FogMaskTools::LowFogPass;
    EXPECT_NEAR(Brightness(4, 4), clear / 2.0, 4);
    EXPECT_GT(Brightness(0.6f, 0.6f), clear * 3 / 4) << "the post stands out of low fog";
    fog.ZonePass.reset();
    EXPECT_EQ(Brightness(4, 4), clear);
}

// The picture is four tiles of the fog's area, one for each quarter of the ground.
TEST_F(Pixels, FogIsDrawnOverTheTilesThatCanShowFoggedGround) {
    const int clear = Brightness(4, 4);
    FogPatch fog;
    FogOfWarRenderPass::Register(&fog);
    const auto fogged = [&] { return Brightness(4, 4) < 5; };
    fog.Covered = FogPatch::Quarter(true);
    EXPECT_TRUE(fogged());
    EXPECT_EQ(Brightness(-4, -4), clear);

    fog.Covered = FogPatch::Quarter(false);
    ++fog.Covered->Revision;
    EXPECT_FALSE(fogged()) << "the mask's fog lies beyond the tiles that its coverage reaches";
    fog.Covered->Texels.assign(256, FogCoverage::Clear);
    ++fog.Covered->Revision;
    EXPECT_FALSE(fogged());
    fog.Covered.reset();
    EXPECT_TRUE(fogged()) << "with no coverage the fog is drawn everywhere";
}

// Over ground whose texels are all deep the fog is drawn without its mask, as the mask would have it: the post stands
// out of a high fog that thins out below its top as far as it does with the mask read, and out of low fog so thick
// that the high fog adds less than all to it.
TEST_F(Pixels, DeepFogLooksAsItsMaskWouldHaveIt) {
    FogPatch fog;
    fog.Everywhere = true;
    FogOfWarRenderPass::Register(&fog);
    const auto covered = [&](uint8_t band) {
        fog.Covered = FogCoverage{.Size = {16, 16}, .Texels = std::vector<uint8_t>(256, band), .Revision = band};
        return Draw();
    };
    for (const std::string_view settings : {"ThinFog", "ThickLowFog"}) {
        SCOPED_TRACE(settings);
        fog.SettingsKey = settings;
        const Picture masked = covered(FogCoverage::High);
        const Picture deep = covered(FogCoverage::Deep);
        int worst = 0;
        for (int y = 0; y < WindowSide; ++y)
            for (int x = 0; x < WindowSide; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    worst = std::max(worst, std::abs(masked.At(x, y)[channel] - deep.At(x, y)[channel]));
        EXPECT_LE(worst, 1);
        EXPECT_LT(Brightness(4, 4), 5);
        EXPECT_GT(masked.At(34, 34)[0], 10) << "the post's top stands out of the fog";
    }

    // The mask is not read there: a coverage that says deep where the mask is clear is taken at its word.
    fog.Everywhere = false;
    EXPECT_LT(Brightness(-4, -4), 5);
}

// Deep fog over ground below the high fog's bottom is laid as one colour, without the depth, where nothing in view
// rises above that: the post, moved into a quarter of its own, stands out of the fog there as it does with the mask
// read, and a copy of it whose box is said to lie low is taken at its word and fogged to its top.
TEST_F(Pixels, DeepFogOverWhatLiesBelowItsBottomIsOneColour) {
    const Handle<SceneObject> post = Scenes().FindObject("Post");
    post->SetPosition({4, 0, 4});
    FogPatch fog;
    fog.SettingsKey = "ThinFog";
    fog.Everywhere = true;
    FogOfWarRenderPass::Register(&fog);
    const auto covered = [&](uint8_t band, bool lowCopy) {
        fog.Covered = FogCoverage{.Size = {16, 16}, .Texels = std::vector<uint8_t>(256, band), .Revision = band};
        if (lowCopy) {
            const auto shown = post->GetComponentInChildren<MeshRenderer>();
            const Mat4 there = ComposeMatrix({-8, 0, -8}, {}, Vec3(1)) * shown->Owner().LocalToWorld();
            Rendering().Submit({.mesh = shown->GetMesh(),
                                .material = shown->GetMaterial(),
                                .objectToWorld = there,
                                .worldBounds = Bounds::FromCorners({-5, 0, -5}, {-3, 0.5f, -3})});
        }
        return Draw();
    };
    const Picture masked = covered(FogCoverage::High, false);
    const Picture deep = covered(FogCoverage::Deep, false);
    EXPECT_LE(test::WorstDifference(masked, {0, 0, WindowSide, WindowSide}, deep, 0, 0), 1);
    EXPECT_GT(deep.At(50, 50)[0], 10) << "the post's top stands out of the fog";
    EXPECT_LT(deep.At(8, 8)[0], 5);

    EXPECT_GT(covered(FogCoverage::High, true).At(18, 18)[0], 10) << "the copy's top stands out of the fog read";
    EXPECT_LT(covered(FogCoverage::Deep, true).At(18, 18)[0], 5) << "the copy is fogged as the ground is";

    // What rises is looked at again in each deep frame: the post, sunk in the far corner with its top just out of the
    // fog, is brought into its own quarter and up, by its place or by its mesh's vertices.
    const auto shown = post->GetComponentInChildren<MeshRenderer>();
    const std::shared_ptr<const Mesh> model = shown->GetMesh();
    const Vec3 sunk(-4, -1, -4);
    const std::pair<std::string_view, std::function<void(Mesh&)>> changes[] = {
        {"moved", [&](Mesh&) { post->SetPosition({4, 0, 4}); }},
        {"edited",
         [&](Mesh& mesh) {
             for (Vec3& position : mesh.Edit().positions)
                 position += Vec3(4, 0, 4) - sunk;
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const auto mesh = std::make_shared<Mesh>(model->Name(), model->Data());
        shown->SetMesh(mesh);
        post->SetPosition(sunk);
        EXPECT_GT(covered(FogCoverage::High, false).At(18, 18)[0], 10) << "the sunk post's top stands out";
        covered(FogCoverage::Deep, false);
        change(*mesh);
        const Picture changed = covered(FogCoverage::Deep, false);
        EXPECT_GT(changed.At(50, 50)[0], 10) << "the post's top stands out of the fog";
        EXPECT_LE(
            test::WorstDifference(covered(FogCoverage::High, false), {0, 0, WindowSide, WindowSide}, changed, 0, 0), 1);
    }
    shown->SetMesh(model);
}

TEST_F(Pixels, AnUnlockedZoneClearsGradually) {
    const int clear = Brightness(4, 4);
    FogPatch fog;
    FogOfWarRenderPass::Register(&fog);
    for (const auto& [transition, brightness] : {std::pair(0.f, 0), {0.5f, clear / 2}, {1.f, clear}}) {
        fog.Transition = transition;
        EXPECT_NEAR(Brightness(4, 4), brightness, 4) << transition;
        EXPECT_EQ(Brightness(-4, 4), clear);
    }
}

class Presets : public YardTest<test::SessionTest> {
protected:
    void Choose(session::GraphicsQuality quality) {
        ChangeProgress([=](session::PlayerProgress& progress) { progress.SettingsState.GraphicsQuality = quality; });
        Step();
    }

    static HeadlessGraphicsDevice& Device() { return dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()); }
};

// The filter of Medium and High, over a picture three quarters of the window's side as the presets draw it.
class Upscaling : public test::GlTest {
protected:
    static constexpr int Side = WindowSide * 3 / 4;
    static constexpr int Middle = WindowSide / 2;

    Upscaling() {
        GetScreen().Resize(WindowSide, WindowSide);
        _material->SetVector("_MainTexSize", Vec4(Vec2(Side), Vec2(1.f / Side)));
        Rendering().DrawingOverlay += [this](CommandBuffer& commands) {
            commands.SetViewProjection(Mat4(1), Mat4(1));
            if (!_area)
                return commands.DrawMesh(_screen, Mat4(1), _material);
            commands.DrawMesh(_filtered, Mat4(1), _material);
            commands.SetKeyword("UPSCALE_PLAIN", true);
            commands.DrawMesh(_plain, Mat4(1), _material);
            commands.SetKeyword("UPSCALE_PLAIN", false);
        };
    }

    // The window drawn in the area's two parts, or whole with none.
    void DrawIn(const std::optional<UpscaleArea>& area) {
        _area = area;
        if (area) {
            UpscaleArea::Quads(area->Filtered, {WindowSide, WindowSide}, _filtered->Edit());
            UpscaleArea::Quads(area->Plain, {WindowSide, WindowSide}, _plain->Edit());
        }
    }

    Picture Upscale(const Picture& picture) {
        _material->SetTexture("_MainTex", Texture::FromPicture(picture));
        _material->SetKeyword("UPSCALE_BETTER_FILTERING", true);
        _material->SetKeyword("UPSCALE_LANCZOS", true);
        _material->SetKeyword("UPSCALE_SHARPEN", false);
        return Draw();
    }

    // Two greys, split where `dark` says.
    template <class Dark>
    Picture Upscale(Dark dark, bool smoothing = true, UpscaleMethod method = UpscaleMethod::Lanczos) {
        Picture picture(Side, Side);
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x)
                picture.At(x, y) = dark(x, y) ? Picture::Pixel{100, 100, 100, 255} : Picture::Pixel{200, 200, 200, 255};
        }
        _material->SetTexture("_MainTex", Texture::FromPicture(picture));
        _material->SetKeyword("UPSCALE_BETTER_FILTERING", smoothing);
        _material->SetKeyword("UPSCALE_LANCZOS", method == UpscaleMethod::Lanczos);
        _material->SetKeyword("UPSCALE_SHARPEN", method == UpscaleMethod::BilinearWithSharpen);
        return Draw();
    }

    static int Grey(const Picture& picture, int x, int y) { return picture.At(x, y)[0]; }

private:
    const std::shared_ptr<Material> _material = std::make_shared<Material>(Shader::Find("Hidden/Kzo/Upscale"));
    std::optional<UpscaleArea> _area;
    const std::shared_ptr<Mesh> _filtered = std::make_shared<Mesh>("Filtered");
    const std::shared_ptr<Mesh> _plain = std::make_shared<Mesh>("Plain");
    const std::shared_ptr<Mesh> _screen =
        std::make_shared<Mesh>("Screen", MeshData{.positions = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}},
                                                  .uvs = {{{{0, 0, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}}}},
                                                  .indices = {0, 1, 2}});
};

// Each grey is kept to the window's edges, the step is sharpened on both sides, and is the same all along it, since
// smoothing along an edge runs along the step. Both filters that sharpen do that, for a step between columns and one
// between rows.
TEST_F(Upscaling, TheLanczosFilterKeepsFlatGreysToTheEdgesAndSharpensAStep) {
    for (const UpscaleMethod method : {UpscaleMethod::Lanczos, UpscaleMethod::BilinearWithSharpen}) {
        for (const bool rows : {false, true}) {
            SCOPED_TRACE(testing::Message() << EnumName(method) << (rows ? ", rows" : ", columns"));
            const Picture picture = Upscale([=](int x, int y) { return (rows ? y : x) < Side / 2; }, true, method);
            // Across the step, then along it.
            const auto grey = [&](int across, int along) {
                return rows ? Grey(picture, along, across) : Grey(picture, across, along);
            };
            for (int along = 0; along < WindowSide; ++along) {
                for (int across = 0; across < WindowSide; ++across) {
                    const int value = grey(across, along);
                    if (across < Middle - 4)
                        EXPECT_NEAR(value, 100, 1) << across << ", " << along;
                    else if (across >= Middle + 4)
                        EXPECT_NEAR(value, 200, 1) << across << ", " << along;
                    EXPECT_EQ(value, grey(across, 0)) << across << ", " << along;
                }
            }
            const auto line = std::views::iota(Middle - 4, Middle + 4) |
                              std::views::transform([&](int across) { return grey(across, Middle); });
            EXPECT_LT(std::ranges::min(line), 99);
            EXPECT_GT(std::ranges::max(line), 201);
        }
    }
}

// A slanting edge is a staircase of texels. Smoothing along it evens out the stairs, which shows as a smaller spread of
// greys along each line beside the edge, and blurs the step across it only a little (smoothing across the edge would
// blur it twice as much); the picture stays the same mirrored across the edge's normal, and each grey is kept away
// from the edge. So it does for an edge that slants either way, read here through a mirror.
TEST_F(Upscaling, SmoothingAlongASlantingEdgeEvensItsStairsAndKeepsItsStep) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "rising" : "falling");
        const auto dark = [=](int x, int y) { return (mirrored ? Side - 1 - x : x) + y < Side; };
        // The picture as seen in the mirror, so that the edge falls.
        const auto seen = [=](const Picture& picture) {
            return [=, &picture](int x, int y) { return Grey(picture, mirrored ? WindowSide - 1 - x : x, y); };
        };
        const Picture smoothedPicture = Upscale(dark);
        const Picture sharpenedPicture = Upscale(dark, false);
        const auto smoothed = seen(smoothedPicture);
        const auto sharpened = seen(sharpenedPicture);

        // The spread of greys along each line x + y = const within a few pixels of the edge, summed.
        const auto spreadBeside = [](const auto& grey) {
            constexpr int Margin = 8;
            int spread = 0;
            for (int line = WindowSide - 6; line <= WindowSide + 6; ++line) {
                int least = 255;
                int most = 0;
                for (int x = std::max(Margin, line - WindowSide + Margin); x < std::min(WindowSide, line) - Margin;
                     ++x) {
                    least = std::min(least, grey(x, line - x));
                    most = std::max(most, grey(x, line - x));
                }
                spread += most - least;
            }
            return spread;
        };
        // How far the greys along the edge's normal, x = y, lie from the nearer of the two, summed.
        const auto blur = [](const auto& grey) {
            int sum = 0;
            for (int x = 0; x < WindowSide; ++x)
                sum += std::max(0, std::min(grey(x, x) - 100, 200 - grey(x, x)));
            return sum;
        };
        // The mean grey of the band within a few pixels of the edge: smoothing along the edge moves no grey across it.
        const auto meanBeside = [](const auto& grey) {
            int sum = 0;
            int count = 0;
            for (int y = 0; y < WindowSide; ++y) {
                for (int x = std::max(0, WindowSide - 9 - y); x < std::min(WindowSide, WindowSide + 8 - y); ++x) {
                    sum += grey(x, y);
                    ++count;
                }
            }
            return static_cast<double>(sum) / count;
        };
        EXPECT_LT(spreadBeside(smoothed), spreadBeside(sharpened) * 2 / 3);
        EXPECT_NEAR(meanBeside(smoothed), meanBeside(sharpened), 0.25);
        EXPECT_LE(blur(smoothed), blur(sharpened) * 3 / 2);
        for (int y = 0; y < WindowSide; ++y) {
            for (int x = 0; x < WindowSide; ++x) {
                EXPECT_NEAR(smoothed(x, y), smoothed(y, x), 1) << x << ", " << y;
                if (x + y < WindowSide - 8)
                    EXPECT_NEAR(smoothed(x, y), 100, 1) << x << ", " << y;
                else if (x + y > WindowSide + 8)
                    EXPECT_NEAR(smoothed(x, y), 200, 1) << x << ", " << y;
            }
        }
    }
}

// A picture of one grey over a block of tiles and speckled round it, with a step at the block's edge: drawn with one
// sample over what reads the block alone and the filter elsewhere, it is the filter's picture to a level. Taking the
// column of speckled tiles beside the block as plain too shows there.
TEST_F(Upscaling, OneSampleOverPlainTilesLooksAsTheFilterDoes) {
    constexpr int TileSide = 8;
    const auto inBlock = [](int tileX, int tileY) { return tileX >= 1 && tileX <= 3 && tileY >= 1 && tileY <= 4; };
    Picture picture(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const auto grey = inBlock(x / TileSide, y / TileSide) ? uint8_t(150) : uint8_t((x * 37 + y * 91) % 5 * 50);
            picture.At(x, y) = {grey, grey, grey, 255};
        }
    }
    const auto tiles = [&](bool oneColumnMore) {
        PlainTiles plain{.Size = TileSide, .Count = {Side / TileSide, Side / TileSide}};
        for (int y = 0; y < plain.Count.y; ++y)
            for (int x = 0; x < plain.Count.x; ++x)
                plain.Plain.push_back(inBlock(x, y) || (oneColumnMore && x == 4 && inBlock(3, y)));
        return UpscaleArea::Of(plain, {Side, Side}, {WindowSide, WindowSide});
    };
    DrawIn(std::nullopt);
    const Picture filtered = Upscale(picture);
    const UpscaleArea area = tiles(false);
    ASSERT_FALSE(area.Plain.empty());
    DrawIn(area);
    EXPECT_LE(test::WorstDifference(Upscale(picture), {0, 0, WindowSide, WindowSide}, filtered, 0, 0), 1);
    DrawIn(tiles(true));
    EXPECT_GT(test::WorstDifference(Upscale(picture), {0, 0, WindowSide, WindowSide}, filtered, 0, 0), 20);
}

// The texels along one side that the filter reads for a pixel of the window, found as the shader finds them.
std::pair<int, int> TexelsRead(int pixel, int window, int picture) {
    const float at =
        std::clamp((float(pixel) + 0.5f) / float(window) * float(picture) - 0.5f, 0.f, float(picture) - 1.001f);
    const int corner = int(at);
    return {std::max(corner - 1, 0), std::min(corner + 2, picture - 1)};
}

// The window's pixels are covered once, a plain rectangle's pixels read plain tiles alone, and a block of 4x4 pixels
// (software GL's, from the window's corner) whose pixels all read plain tiles alone with a texel to spare on every side
// is in a plain rectangle. A run goes on as one rectangle for as long as the rows repeat it.
TEST(UpscaleAreas, TakeOneSampleOnlyWherePlainTilesAloneAreRead) {
    constexpr Vec2Int Window{540, 810};
    const auto grid = [](Vec2Int count, const std::function<bool(int, int)>& plain) {
        PlainTiles tiles{.Size = 32, .Count = count};
        for (int y = 0; y < count.y; ++y)
            for (int x = 0; x < count.x; ++x)
                tiles.Plain.push_back(plain(x, y));
        return tiles;
    };
    const Vec2Int medium{405, 608};
    const Vec2Int high{459, 689};
    const Vec2Int mediumTiles{13, 19};
    const Vec2Int highTiles{15, 22};
    struct Case {
        std::string_view name;
        Vec2Int picture;
        PlainTiles tiles;
        std::optional<std::pair<size_t, size_t>> rects; // filtered, plain
    };
    const Case cases[] = {
        {"none", medium, grid(mediumTiles, [](int, int) { return false; }), std::pair(1, 0)},
        {"all", medium, grid(mediumTiles, [](int, int) { return true; }), std::pair(0, 1)},
        {"one in the middle", medium, grid(mediumTiles, [](int x, int y) { return x == 6 && y == 9; }),
         std::pair(4, 1)},
        {"a corner missing", medium,
         grid(mediumTiles, [](int x, int y) { return x >= 2 && x <= 5 && y >= 2 && y <= 5 && !(x == 5 && y == 5); }),
         std::nullopt},
        {"checkered", high, grid(highTiles, [](int x, int y) { return (x + y) % 2 == 0; }), std::nullopt},
        {"the top half and the last column", high,
         grid(highTiles, [&](int x, int y) { return y >= 11 || x == highTiles.x - 1; }), std::nullopt},
        {"tiles that do not fit the picture", high, grid(mediumTiles, [](int, int) { return true; }), std::pair(1, 0)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const UpscaleArea area = UpscaleArea::Of(test.tiles, test.picture, Window);
        if (test.rects)
            EXPECT_EQ(std::pair(area.Filtered.size(), area.Plain.size()), *test.rects);
        std::vector<int> covered(size_t(Window.x * Window.y), 0);
        std::vector<bool> plain(covered.size(), false);
        for (const bool isPlain : {false, true}) {
            for (const UpscaleArea::Rect& rect : isPlain ? area.Plain : area.Filtered) {
                for (int y = std::max(rect.Min.y, 0); y < std::min(rect.Max.y, Window.y); ++y) {
                    for (int x = std::max(rect.Min.x, 0); x < std::min(rect.Max.x, Window.x); ++x) {
                        ++covered[size_t(x + y * Window.x)];
                        plain[size_t(x + y * Window.x)] = isPlain;
                    }
                }
            }
        }
        const bool fits = test.tiles.Count == (test.picture + 31) / 32;
        // Whether every texel within the ranges, widened by `spare`, lies in a plain tile.
        const auto readsPlain = [&](std::pair<int, int> columns, std::pair<int, int> rows, int spare) {
            for (int y = std::max(rows.first - spare, 0); y <= std::min(rows.second + spare, test.picture.y - 1); ++y)
                for (int x = std::max(columns.first - spare, 0);
                     x <= std::min(columns.second + spare, test.picture.x - 1); ++x)
                    if (!test.tiles.Plain[size_t(x / 32 + y / 32 * test.tiles.Count.x)])
                        return false;
            return true;
        };
        int twice = 0;
        int wrong = 0;
        int missed = 0;
        for (int blockY = 0; blockY < Window.y; blockY += 4) {
            for (int blockX = 0; blockX < Window.x; blockX += 4) {
                bool allPlain = true;
                bool allRead = fits;
                for (int y = blockY; y < std::min(blockY + 4, Window.y); ++y) {
                    for (int x = blockX; x < std::min(blockX + 4, Window.x); ++x) {
                        const size_t at = size_t(x + y * Window.x);
                        twice += covered[at] != 1;
                        allPlain = allPlain && plain[at];
                        if (!fits) {
                            wrong += plain[at];
                            continue;
                        }
                        const auto columns = TexelsRead(x, Window.x, test.picture.x);
                        const auto rows = TexelsRead(y, Window.y, test.picture.y);
                        wrong += plain[at] && !readsPlain(columns, rows, 0);
                        allRead = allRead && readsPlain(columns, rows, 1);
                    }
                }
                missed += allRead && !allPlain;
            }
        }
        EXPECT_EQ(twice, 0) << "pixels not covered once";
        EXPECT_EQ(wrong, 0) << "plain pixels that read other tiles";
        EXPECT_EQ(missed, 0) << "blocks left to the filter that read plain tiles alone";
    }
}

TEST_F(Presets, SetTheResolutionAndTheShadows) {
    using enum session::GraphicsQuality;
    const Handle<SceneObject> camera = Scenes().FindObject("Camera");
    GetScreen().Resize(1280, 1081);
    for (const auto& [quality, width, height] : {std::tuple(Low, 960, 811), {High, 1088, 919}, {Medium, 960, 811}}) {
        Choose(quality);
        const std::shared_ptr<RenderTexture> target = camera->GetComponent<Camera>()->Target();
        ASSERT_TRUE(target);
        EXPECT_EQ(std::pair(target->Width(), target->Height()), std::pair(width, height));
        EXPECT_EQ(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_VOLUME"), quality != Low);
        EXPECT_EQ(
            std::ranges::any_of(Device().LastFrame(), [](const auto& draw) { return draw.state.stencil.enabled; }),
            quality != Low);
    }

    ReduceResolutionManager::SetScale(0.9999f);
    Step();
    EXPECT_FALSE(camera->GetComponent<Camera>()->Target());
}

// A manager that is disabled leaves the keywords as it applied them, and another one loaded becomes the current one.
TEST_F(Presets, AShadowsManagerDisabledLeavesItsKeywordsAndAnotherTakesItsPlace) {
    Choose(session::GraphicsQuality::Medium);
    const Handle<SceneObject> other = SceneObject::Create("Other shadows");
    const Handle<MeshShadowsManager> second = other->AddComponent<MeshShadowsManager>();
    const Handle<MeshShadowsManager> first = MeshShadowsManager::Instance();
    ASSERT_TRUE(first);
    ASSERT_NE(first, second);
    ASSERT_TRUE(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_VOLUME"));

    first->SetEnabled(false);
    EXPECT_EQ(MeshShadowsManager::Instance(), second);
    EXPECT_TRUE(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_VOLUME"));
    second->SetEnabled(false);
    EXPECT_FALSE(MeshShadowsManager::Instance());
    EXPECT_EQ(MeshShadowsManager::Mode(), MeshShadowsMode::Disabled);
    EXPECT_TRUE(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_VOLUME"));
}

// Once the manager that stands for all is gone, the first one still loaded takes its place: a camera that asks for the
// reduced picture then draws into that one's.
TEST_F(Presets, AnotherManagerTakesThePlaceOfOneDestroyed) {
    const Handle<SceneObject> other = SceneObject::Create("Other settings");
    other->AddComponent<ReduceResolutionManager>();
    Scenes().FindObject("Settings")->Destroy();
    Step();
    EXPECT_FALSE(ReduceResolutionManager::GetRenderTexture());

    const Handle<SceneObject> camera = SceneObject::Create("Second camera");
    camera->AddComponent<Camera>();
    camera->AddComponent<AutoResolution>();
    Step();
    ASSERT_EQ(ReduceResolutionManager::Instance(), other->GetComponent<ReduceResolutionManager>());
    EXPECT_TRUE(camera->GetComponent<Camera>()->Target());
    EXPECT_EQ(camera->GetComponent<Camera>()->Target(), ReduceResolutionManager::GetRenderTexture());
}

// Where the fog lies as one colour, over the half of the ground whose texels are deep, the upscaling of Medium takes
// one sample, and the filter elsewhere; Low takes one sample over the whole window as before, and so does Medium's
// filter once another camera draws into the picture too, since it could draw over the fog.
TEST_F(Presets, TheUpscalingTakesOneSampleWhereTheFogIsOneColour) {
    using enum session::GraphicsQuality;
    GetScreen().Resize(256, 256);
    FogPatch fog;
    fog.Everywhere = true;
    fog.Covered = FogCoverage{.Size = {16, 16}, .Texels = std::vector<uint8_t>(256, FogCoverage::High)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            fog.Covered->Texels[size_t(x + y * 16)] = FogCoverage::Deep;
    FogOfWarRenderPass::Register(&fog);
    const auto upscaled = [shader = Shader::Find("Hidden/Kzo/Upscale")] {
        std::vector<std::string> meshes;
        for (const auto& draw : Device().LastFrame()) {
            if (draw.program == shader)
                meshes.push_back(draw.geometry->Name());
        }
        return meshes;
    };
    const std::vector<std::string> split{"Upscaled Filtered", "Upscaled Plain"};
    const std::vector<std::string> whole{"Fullscreen Triangle"};
    Choose(Medium);
    Step();
    EXPECT_EQ(upscaled(), split);
    Choose(Low);
    Step();
    EXPECT_EQ(upscaled(), whole);
    Choose(Medium);
    Step();
    EXPECT_EQ(upscaled(), split);

    const Handle<SceneObject> second = SceneObject::Create("Second");
    second->AddComponent<Camera>();
    second->AddComponent<AutoResolution>();
    Step();
    EXPECT_EQ(upscaled(), whole);
    FogOfWarRenderPass::Unregister(&fog);
}

TEST_F(Presets, ATargetThatCannotBeMadeIsReportedOnce) {
    Device().maxTargetSize = 100;
    GetScreen().Resize(400, 200);
    Step(3);
    EXPECT_EQ(_log.TakeErrors(),
              std::vector<std::string>{"Failed to create render texture with params: 300x150, msaa: 1"});
    EXPECT_FALSE(Camera::Main()->Target());
}

} // namespace
} // namespace ember::rendering
