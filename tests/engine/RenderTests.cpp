/*
 * Drives the renderer through whole frames and judges what comes out. RenderTest runs on the
 * headless device, where Drawn steps one frame and returns the names of the meshes drawn, in
 * order, so its scenes give their quads telling names. DrawingTest draws pictures and compares
 * single pixels within a small tolerance. Both build scenes with AddCamera and AddQuad, and
 * ScriptedFeature puts a test's own commands between a camera's passes. The plain tests at the end
 * and among the others call the mip level, revision, bounds and projection code directly, without
 * a scene.
 */
#include "base/Files.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/desktop/GlResources.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/model/Model.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Template.h"
#include "support/GlTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace ember::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

// At z = -10, seeing x and y from -2 to 2 on a screen of 40 by 40.
Handle<Camera> AddCamera() {
    // Each call sets the screen back to 40 by 40, so a test that wants another size must resize
    // after its last camera is added.
    GetScreen().Resize(40, 40);
    const Handle<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Owner().SetPosition({0, 0, -10});
    camera->SetMain(true);
    camera->SetOrthographic(true);
    // The size is half the height in view: 4 units over 40 pixels make 10 pixels a unit, with the
    // world's origin at pixel (20, 20). Rows count upwards, so pixel (10, 35) shows the world at x
    // = -1, y = 1.5.
    camera->SetOrthographicSize(2);
    return camera;
}

// Two units wide and facing -z, towards the camera of AddCamera. The corner at (-1, -1) has
// texture coordinates (0, 0), so v grows upwards with y. Each call makes a new mesh, so editing
// one leaves the others as they are.
std::shared_ptr<Mesh> Quad(std::string name = "Quad") {
    return std::make_shared<Mesh>(std::move(name),
                                  MeshData{.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                           .normals = std::vector(4, Vec3(0, 0, -1)),
                                           .uvs = {{{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}}},
                                           .indices = {0, 1, 2, 0, 2, 3}});
}

Handle<MeshRenderer> AddQuad(const std::string& name, Vec3 position, std::shared_ptr<const Material> material) {
    const Handle<MeshRenderer> renderer = SceneObject::Create(name)->AddComponent<MeshRenderer>();
    renderer->Owner().SetPosition(position);
    // The mesh takes the name as well as the object, because Drawn reads the names of meshes, not
    // of objects.
    renderer->SetMesh(Quad(name));
    renderer->SetMaterial(std::move(material));
    return renderer;
}

// Runs a function given by the test as a render pass at a chosen event. It holds its one pass as a
// member and hands the renderer a bare pointer to it, so the feature must live as long as the
// frames that use it; the shared pointer given to the camera sees to that.
class ScriptedFeature final : public RendererFeature {
public:
    using Script = std::function<void(RenderContext&, const RenderingData&, CommandBuffer&)>;

    // Features of one event run in the order in which they were added. The script is kept and runs
    // in later frames, so what it captures by reference must outlive those frames.
    static void AddTo(Camera& camera, RenderPassEvent event, Script script, bool coversTarget = false) {
        camera.AddFeature(std::make_shared<ScriptedFeature>(event, std::move(script), coversTarget));
    }

    ScriptedFeature(RenderPassEvent event, Script script, bool coversTarget) : _pass(event) {
        _pass.script = std::move(script);
        _pass.covers = coversTarget;
    }
    void Create() override {}
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) override { passes.push_back(&_pass); }

private:
    struct Pass : RenderPass {
        using RenderPass::RenderPass;
        void Execute(RenderContext& context, const RenderingData& data) override {
            CommandBuffer commands;
            // What the script does on the context itself comes before what it records in the
            // commands, as these are executed when it has returned. A script that marks the
            // stencil through the context can thus test it in its recorded draws.
            script(context, data, commands);
            context.Execute(commands);
        }
        // Tells the renderer that the pass paints its whole target, which can make clearing the
        // colour before it needless.
        bool CoversTarget() const override { return covers; }
        Script script;
        bool covers = false;
    } _pass;
};

class RenderTest : public EngineTest {
protected:
    // Each call advances the engine by a frame, so two calls in a row describe two different
    // frames. The cast is to a reference and throws if the device is not the headless one, rather
    // than returning an empty list.
    std::vector<std::string> Drawn() {
        Step();
        std::vector<std::string> names;
        for (const auto& draw : dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastFrame())
            names.push_back(draw.geometry->Name());
        return names;
    }
};

TEST_F(RenderTest, CameraConversionsAgreeWithItsMatricesAndUseWindowPixels) {
    const Handle<Camera> camera = AddCamera();
    GetScreen().Resize(200, 100);
    // The target has half the window's width and height. The conversions must still count in
    // window pixels, so the factors below are half of 200 and half of 100, not half of the
    // target's sides.
    camera->SetTarget(std::make_shared<RenderTexture>(TextureDescription{.width = 100, .height = 50}));
    camera->Owner().SetRotation(FromEuler({10, 15, 0}));
    const Vec3 point(3, -1, 2);
    for (const bool orthographic : {true, false}) {
        camera->SetOrthographic(orthographic);
        // Dividing by w takes the clip position to the range -1 to 1, and adding 1 and scaling by
        // half the window takes that to pixels: 0 becomes 100 across and 50 up. Under the
        // orthographic projection w is 1 and the division changes nothing.
        const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
        const Vec3 onScreen = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(onScreen.x, 100 * (clip.x / clip.w + 1), 1e-2f);
        EXPECT_NEAR(onScreen.y, 50 * (clip.y / clip.w + 1), 1e-2f);
        EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(onScreen), point), 1e-3f);
        // The ray must pass through the point it was aimed at: going along it as far as the point
        // is from its origin has to arrive there.
        const Ray ray = camera->ScreenPointToRay(Vec2(onScreen));
        EXPECT_LT(glm::distance(ray.PointAt(glm::distance(ray.origin, point)), point), 1e-3f);

        // Each viewport point lies beyond one side of the view, in the order of the frustum's
        // planes: left, right, bottom, top, near, far. The index pairs the two lists, so a change
        // in the order of the planes must be made here too. Distances are negative outside and
        // positive inside.
        const Vec3 beyond[] = {{-1, 0.5f, 5}, {2, 0.5f, 5},       {0.5f, -1, 5},
                               {0.5f, 2, 5},  {0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 2000}};
        for (int plane = 0; plane < 6; ++plane) {
            EXPECT_LT(camera->GetFrustum().planes[plane].SignedDistance(camera->ViewportToWorldPoint(beyond[plane])),
                      0);
            EXPECT_GT(camera->GetFrustum().planes[plane].SignedDistance(point), 0);
        }
    }
}

TEST_F(RenderTest, DrawsWhatIsInViewByQueueAndDepthWithPassesBetween) {
    const auto lit = Material::Load("Materials/Lit");
    const auto unlit = Material::Load("Materials/Unlit");
    // A copy, because the loaded material is shared with the other quads and setting the queue on
    // it would move them as well.
    const auto early = std::make_shared<Material>(*unlit);
    early->SetQueue(2900);
    const Handle<Camera> camera = AddCamera();
    camera->SetCullingMask(Layer::Default);
    AddQuad("near glass", {0, 0, 0}, unlit);
    AddQuad("far glass", {0, 0, 5}, unlit);
    // Nearest of the three glass quads, so by depth alone it would be drawn last. Its lower queue
    // puts it first, which shows that the queue is compared before the depth.
    AddQuad("early glass", {0, 0, -5}, early);
    // Reaches from x = 1.9 to 3.9, so its edge is inside the view, which ends at 2. The quad at
    // 3.1 begins at 2.1 and is left out.
    AddQuad("far wall", {2.9f, 0, 5}, lit);
    AddQuad("near wall", {0, 0, 0}, lit);
    AddQuad("out of view", {3.1f, 0, 0}, lit);
    AddQuad("other layer", {0, 0, 0}, lit)->Owner().SetLayer(Layer::Effects);
    AddQuad("disabled", {0, 0, 0}, lit)->SetEnabled(false);
    // Added out of order, so that the event decides when a pass runs, while the two of one event
    // keep the order of adding. The scripts copy the name and the material, for they run after
    // this loop has ended.
    for (const auto& [event, name] :
         {std::pair(RenderPassEvent::AfterRendering, "last"), std::pair(RenderPassEvent::AfterSky, "sky 1"),
          std::pair(RenderPassEvent::AfterSky, "sky 2"), std::pair(RenderPassEvent::BeforePrePasses, "first")})
        ScriptedFeature::AddTo(*camera, event,
                               [=](auto&, auto&, auto& commands) { commands.DrawMesh(Quad(name), Mat4(1), lit); });

    // Opaque walls go from near to far and glass from far to near, as blending needs what lies
    // behind to be there already.
    EXPECT_THAT(Drawn(), ElementsAre("first", "near wall", "far wall", "sky 1", "sky 2", "early glass", "far glass",
                                     "near glass", "last"));
}

// Rolled, the camera's sides lie across the world's axes: a quad turned as it is can lie wholly off one side while the
// box round the quad in the world's axes reaches into the view.
TEST_F(RenderTest, AMeshOffTheViewIsLeftOutThoughTheBoxRoundItInTheWorldsAxesMeetsIt) {
    // Along the camera's side the quad at 3.1 begins at 2.1, outside the view's 2. Its centre in
    // the world is about (2.19, 2.19), and the box round it begins at about (0.78, 0.78), which
    // lies only 1.1 along that side and so within the view. Testing that box alone would keep the
    // quad.
    const Quat roll = FromEuler({0, 0, 45});
    AddCamera()->Owner().SetRotation(roll);
    const auto lit = Material::Load("Materials/Lit");
    for (const auto& [name, across] : {std::pair("just in view", 2.9f), std::pair("just off", 3.1f)})
        AddQuad(name, roll * Vec3(across, 0, 0), lit)->Owner().SetRotation(roll);
    // Its bones could take the vertices anywhere.
    const Handle<SceneObject> figure = SceneObject::Create("figure");
    // The same place as the quad that is just off, yet this one is expected in the list.
    figure->SetPosition(roll * Vec3(3.1f, 0, 0));
    figure->SetRotation(roll);
    const Handle<SkinnedMeshRenderer> skinned = figure->AddComponent<SkinnedMeshRenderer>();
    skinned->SetMesh(Quad("skinned, off"));
    skinned->SetMaterial(lit);
    // A submitted mesh, whose bounds in the world are given in place of its own.
    for (const auto& [name, across] : {std::pair("submitted, in view", 2.9f), std::pair("submitted, off", 3.1f)}) {
        // The matrix carries the turn and the place that the box in the world has lost, so the
        // mesh's own bounds can be tested with it.
        const Mat4 place = ComposeMatrix(roll * Vec3(across, 0, 0), roll, Vec3(1));
        const std::shared_ptr<Mesh> quad = Quad(name);
        Rendering().Submit({quad, lit, place, Layer::Default, quad->GetBounds().Transformed(place)});
    }
    EXPECT_THAT(Drawn(), ElementsAre("just in view", "skinned, off", "submitted, in view"));
}

// A second camera on the screen clears its depth and stencil, as the interface's does over the world's picture. The
// device is asked to clear again only what the first camera drew over.
TEST_F(RenderTest, AClearLeavesOutTheDepthAndStencilThatNothingHasDrawnOverSinceTheLast) {
    // Draws first, as its draw order is below the other's 1. The other looks at a layer on which
    // nothing stands, so whatever it clears was left by this camera.
    const Handle<Camera> world = AddCamera();
    world->SetCullingMask(Layer::Default);
    const Handle<Camera> interface = AddCamera();
    interface->SetDrawOrder(1);
    interface->SetClear(CameraClear::Depth);
    interface->SetCullingMask(Layer::Effects);
    // Read by reference each time the pass runs, so one feature serves all the cases and the loop
    // switches the marking on for the last.
    bool marked = false;
    ScriptedFeature::AddTo(*world, RenderPassEvent::AfterOpaques, [&](auto& context, auto&, auto&) {
        const StencilState mark{.enabled = true, .front = {.pass = StencilOperation::Increment}};
        if (marked)
            context.DrawRenderers({.stencil = mark});
    });
    // The Unlit quad leaves the depth as it was cleared, so nothing needs clearing again; the Lit
    // one writes depth; and drawing again with an incrementing stencil changes the stencil as
    // well.
    const struct {
        const char* material;
        bool marked;
        bool depth;
        bool stencil;
    } cases[] = {
        {"Materials/Unlit", false, false, false},
        {"Materials/Lit", false, true, false},
        {"Materials/Lit", true, true, true},
    };
    for (const auto& [material, mark, depth, stencil] : cases) {
        marked = mark;
        const Handle<MeshRenderer> quad = AddQuad("quad", {0, 0, 0}, Material::Load(material));
        Step();
        const std::vector<ClearValues>& clears =
            dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastClears();
        // With neither depth nor stencil to clear, the second camera's clear does not reach the
        // device at all, rather than arriving empty. This is asserted because the lines below
        // index the list.
        ASSERT_EQ(clears.size(), depth || stencil ? 2u : 1u) << material << mark;
        EXPECT_TRUE(clears[0].background && clears[0].depth && clears[0].stencil);
        if (clears.size() == 2) {
            EXPECT_FALSE(clears[1].background);
            EXPECT_EQ(clears[1].depth.has_value(), depth) << material << mark;
            EXPECT_EQ(clears[1].stencil.has_value(), stencil) << material << mark;
        }
        // The quad goes and a frame passes, so that the next case is judged by its own quad alone.
        quad->Owner().Destroy();
        Step();
    }
}

// The upscaling paints the whole screen before anything else is drawn there, so the screen's colour is not cleared.
TEST_F(RenderTest, APassThatCoversTheScreenFirstSparesItsColourTheClear) {
    // The colour is spared only when the covering pass comes before everything else. After the
    // opaques, other things have been drawn on the uncleared colour, and a pass that does not
    // cover leaves parts of it showing.
    const struct {
        RenderPassEvent event;
        bool covers;
        bool underCover;
        bool cleared;
    } cases[] = {
        {RenderPassEvent::BeforePrePasses, true, false, false},
        {RenderPassEvent::AfterOpaques, true, false, true},
        {RenderPassEvent::BeforePrePasses, false, false, true},
        {RenderPassEvent::BeforePrePasses, true, true, true}, // whose passes do not run
    };
    for (const auto& [event, covers, underCover, cleared] : cases) {
        const Handle<Camera> camera = AddCamera();
        ScriptedFeature::AddTo(*camera, event, [](auto&, auto&, auto&) {}, covers);
        // Made in each case but set as the cover in the last only. The camera and the cover are
        // both destroyed below, so that no case draws with the camera or under the cover of
        // another.
        const Handle<SceneObject> cover = SceneObject::Create("Loading screen");
        if (underCover)
            Rendering().SetCover(cover);
        Step();
        const std::vector<ClearValues>& clears =
            dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastClears();
        ASSERT_FALSE(clears.empty());
        EXPECT_EQ(clears[0].background.has_value(), cleared) << static_cast<int>(event) << covers << underCover;
        // The covering pass paints colour only as far as the renderer knows, so depth and stencil
        // are cleared in all four cases.
        EXPECT_TRUE(clears[0].depth && clears[0].stencil);
        camera->Owner().Destroy();
        cover->Destroy();
        Step();
    }
}

TEST_F(RenderTest, ASubmittedMeshLastsOneFrameDrawnOrNot) {
    AddCamera();
    Rendering().Submit({Quad("shadow"), Material::Load("Materials/Lit")});
    EXPECT_THAT(Drawn(), ElementsAre("shadow"));

    Rendering().Submit({Quad("shadow"), Material::Load("Materials/Lit")});
    // The frame is stepped with drawing off. The submitted mesh must be dropped all the same: if
    // such frames kept theirs, meshes would pile up and appear together when drawing is turned on
    // again.
    Rendering().SetDrawing(false);
    Step();
    Rendering().SetDrawing(true);
    EXPECT_THAT(Drawn(), ElementsAre());
}

TEST_F(RenderTest, UnderAnActiveCoverCamerasDrawOnlyTheirInterfaceAndTheOverlayStillDraws) {
    AddCamera();
    AddQuad("wall", {0, 0, 0}, Material::Load("Materials/Lit"));
    // Raised once a frame after the cameras, whereas CameraDrawn below is raised for a camera's
    // picture. That is why the overlay comes after the canvas in each list expected here.
    Rendering().DrawingOverlay +=
        [](CommandBuffer& commands) { commands.DrawMesh(Quad("overlay"), Mat4(1), Material::Load("Materials/Unlit")); };
    // The loading screen's own canvas stands in front of the camera, and must still be drawn under its cover.
    Rendering().CameraDrawn += [](const RenderingData&, CommandBuffer& commands) {
        commands.DrawMesh(Quad("canvas"), Mat4(1), Material::Load("Materials/Unlit"));
    };
    const Handle<SceneObject> cover = SceneObject::Create("Loading screen");
    // The cover counts while its object is active and exists. Deactivating it brings the wall
    // back, activating it hides the wall again without another call to SetCover, and destroying it
    // ends its effect for good.
    Rendering().SetCover(cover);

    EXPECT_THAT(Drawn(), ElementsAre("canvas", "overlay"));
    cover->SetActive(false);
    EXPECT_THAT(Drawn(), ElementsAre("wall", "canvas", "overlay"));
    cover->SetActive(true);
    EXPECT_THAT(Drawn(), ElementsAre("canvas", "overlay"));
    cover->Destroy();
    // Lets a frame pass after the destruction, so the list that follows comes from a frame begun
    // without the cover.
    Step();
    EXPECT_THAT(Drawn(), ElementsAre("wall", "canvas", "overlay"));
}

TEST_F(RenderTest, APassThatThrowsIsLoggedAndLaterCamerasStillDraw) {
    // Added first but drawn second, for its draw order is 1. The camera whose pass throws
    // therefore draws before it.
    const Handle<Camera> later = AddCamera();
    later->SetDrawOrder(1);
    ScriptedFeature::AddTo(*AddCamera(), RenderPassEvent::BeforePrePasses,
                           [](auto&, auto&, auto& commands) { commands.SetRenderTarget(ShaderId("_Nothing")); });
    AddQuad("wall", {0, 0, 0}, Material::Load("Materials/Lit"));
    // One wall, though both cameras look at it: the first fails before its opaques, and the second
    // draws as usual. Two would mean that the failed camera had gone on, and none that the failure
    // had ended the frame.
    EXPECT_THAT(Drawn(), ElementsAre("wall"));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("does not exist")));
}

TEST_F(RenderTest, BrokenAssetsSayWhereAndWhy) {
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"Shaders/A.glsl", "\n#pragma blend Sideways", "Shaders/A.glsl: line 2: \"Sideways\""},
        {"Shaders/B.glsl", "#include \"B\"", "includes itself"},
        {"C.json", R"({"$type": "Material", "shader": "Shaders/Lit", "color": 1})", "C.json: color: "},
        {"D.json", R"({"$type": "Material"})", "needs a shader"},
        {"E.svg", R"(<svg width="8" height="8" data-border="5"/>)", "E.svg: data-border"},
        {"F.svg", "<svg/>", "needs a width"},
        {"G.png", "no picture", "G.png: "},
    };
    for (const auto& [file, text, message] : cases) {
        AddContent(file, text);
        // Assets are loaded by their path without the extension, so "Shaders/A.glsl" is asked for
        // as "Shaders/A", while the message names the whole file.
        EXPECT_THAT([&] { Assets().Load(file.substr(0, file.find('.'))); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

TEST_F(RenderTest, ParticlesAreEmittedForTheDurationAndDieOut) {
    AddContent("Puff.json",
               R"({"ParticleEmitter": {"burst": 5, "rate": 10, "duration": 1.05, "lifetime": 2, "variety": 0}})");
    const auto puff = Assets().Load<Template>("Puff").Instantiate<ParticleEmitter>();
    // Moved after it was made and before the first step. A burst let out at the origin would pull
    // the lower bound of x far below 100.
    puff->Owner().SetPosition({100, 0, 0});
    StepSeconds(1.5f);
    // The burst gives 5 and a rate of 10 over 1.05 seconds gives 10 more, the half particle left
    // over not counting. After 1.5 seconds none has reached its lifetime of 2.
    EXPECT_EQ(puff->ParticleCount(), 15);
    EXPECT_NEAR(puff->WorldBounds().Min().x, 100, 0.2f);
    EXPECT_NEAR(puff->WorldBounds().Max().y, 1.6f, 0.05f);
    // Now at 3.5 seconds. Emission ended at 1.05 and the last particles lived 2 seconds longer, so
    // by 3.05 all were gone and the emitter has stopped by itself.
    StepSeconds(2);
    EXPECT_FALSE(puff->IsPlaying());
}

TEST_F(RenderTest, ATrailKeepsThePlacesOfItsLastSecondsAndFacesTheCamera) {
    AddContent("Streak.json", R"({"TrailRenderer": {"time": 0.5, "minVertexDistance": 0.5, "startWidth": 0.4,
        "endWidth": 0}})");
    const Handle<Camera> camera = AddCamera();
    const auto streak = Assets().Load<Template>("Streak").Instantiate<TrailRenderer>();
    // Each step moves one unit, more than the least distance of 0.5, so each leaves a point of its
    // own: four in all, at x = 0 to 3.
    for (int step = 0; step < 4; ++step) {
        streak->Owner().SetPosition({float(step), 0, 0});
        Step();
    }
    // A move shorter than the least step drags the newest point along.
    streak->Owner().SetPosition({3.2f, 0, 0});
    Step();
    // The last move was 0.2, below 0.5, so the newest point went from 3 to 3.2 and no fifth was
    // added. The bounds reach half the start width of 0.4 beyond it, to 3.4.
    EXPECT_EQ(streak->PointCount(), 4);
    EXPECT_NEAR(streak->WorldBounds().Max().x, 3.4f, 1e-4f);
    // Seen from in front, the ribbon lies across in y, as wide as its newest point and narrowing to the oldest.
    const Geometry geometry = streak->GeometryFor(*camera);
    const auto& positions = geometry.mesh->Data().positions;
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_NEAR(std::abs(positions[6].y - positions[7].y), 0.4f, 1e-4f);
    EXPECT_LT(std::abs(positions[0].y - positions[1].y), 0.4f);
    EXPECT_EQ(positions[6].z, 0);
    // Longer than the trail's time of 0.5 seconds, so the points left on the way have all run out.
    StepSeconds(0.6f);
    EXPECT_EQ(streak->PointCount(), 1) << "the older places are gone, and only where it stands is left";
}

// Allows 3 steps of 255 in each channel for rounding in shaders and formats. Alpha is not
// compared.
MATCHER_P3(IsColor, red, green, blue, "") {
    return std::abs(arg[0] - red) <= 3 && std::abs(arg[1] - green) <= 3 && std::abs(arg[2] - blue) <= 3;
}

class DrawingTest : public GlTest {};

TEST_F(DrawingTest, EveryShaderOfTheGameCompiles) {
    Draw();
    for (const std::string& key : Assets().Keys("Shaders/")) {
        // The folder may also hold assets that are not of the type Shader. The cast gives null for
        // those and they are passed over.
        if (const auto* shader = dynamic_cast<const Shader*>(&Assets().Load(key)))
            EXPECT_TRUE(Rendering().Device().Supports(SharedFrom(shader))) << key;
    }
}

TEST_F(DrawingTest, LightGlowFogAndGradingShapeTheColour) {
    // The boxes stand side by side with their middles at x = -1 and 1 and y = 1.5, which are the
    // pixels (10, 35) and (30, 35) read below. The second one glows.
    AddContent("Wall.model", R"({"vary": 0, "color": "#808080", "at": [0, 1, 0], "shapes": [
        {"box": 1, "at": [-1, 0, 0]}, {"box": 1, "at": [1, 0, 0], "glow": "#FF8000"}]})");
    AddCamera();
    Assets().Load<Model>("Wall").BuildOn(*SceneObject::Create("Wall"));
    const auto wall = [&] { return Draw().At(10, 35); };
    Rendering().SetAmbientColor(Color::Black());
    const Handle<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->SetColor({1, 0.5f, 0, 1});
    // The wall's grey of 128 times the light's colour: 128 * 1, 128 * 0.5 and 128 * 0. With the
    // ambient black, nothing else adds to it.
    EXPECT_THAT(wall(), IsColor(128, 64, 0));

    EXPECT_THAT(Draw().At(30, 35), IsColor(128, 64, 0));
    // Until this weight is set, the glowing box looks like the plain one. At 1 it shows its glow
    // colour, FF8000, which is (255, 128, 0).
    Rendering().Globals().SetFloat("_DayNightWeight", 1);
    EXPECT_THAT(Draw().At(30, 35), IsColor(255, 128, 0));

    const Handle<Atmosphere> air = SceneObject::Create("Air")->AddComponent<Atmosphere>();
    air->GetColorAdjustments().saturation = -100;
    // Without saturation only the brightness is left: 0.2126 * 128 + 0.7152 * 64 is about 73, the
    // same in all channels.
    EXPECT_THAT(wall(), IsColor(73, 73, 73));
    // Switched off so that the fog's colours below are not turned grey as well.
    air->GetColorAdjustments().active = false;
    air->GetFog() = {.color = Color::White(), .haze = 1};
    Rendering().SetAmbientColor({0.2f, 0.4f, 0.6f, 1});
    // At full haze nothing of the wall's own colour is left. White fog takes the ambient colour,
    // and 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. The lit wall itself would be redder than it
    // is blue.
    EXPECT_THAT(wall(), IsColor(51, 102, 153));
}

TEST_F(DrawingTest, BonesMoveTheirShapesAndMirroringKeepsFacesOutwards) {
    // The bone sits at x = 0.5 and its patch one unit further, at 1.5, which is pixel 35. The
    // patch is turned by -90 degrees about x to face the camera.
    AddContent("Arm.model", R"({"color": "#FFFFFF", "fire": "#FFFFFF", "shapes": [
        {"bone": "Arm", "at": [0.5, 0, 0], "shapes": [{"patch": 0.8, "rotate": [-90, 0, 0], "at": [1, 0, 0]}]}]})");
    AddCamera();
    const Handle<SceneObject> figure = SceneObject::Create("Figure");
    Assets().Load<Model>("Arm").BuildOn(*figure);
    EXPECT_THAT(Draw().At(35, 20), IsColor(255, 255, 255));

    // A quarter turn about the bone's own place swings the patch from (1.5, 0) to (0.5, 1), that
    // is from pixel (35, 20) to (25, 30). A turn about the figure's origin would put it elsewhere.
    figure->Find("Arm")->SetLocalRotation(FromEuler({0, 0, 90}));
    EXPECT_THAT(Draw().At(35, 20), IsColor(0, 0, 0));
    EXPECT_THAT(Draw().At(25, 30), IsColor(255, 255, 255));
    // Mirroring takes x = 0.5 to -0.5, pixel 15. It also reverses the winding of the triangles, so
    // unless the renderer allows for that, the patch would be culled as a back face and the pixel
    // be black.
    figure->SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Draw().At(15, 30), IsColor(255, 255, 255));
}

// The ground is drawn after what stands on it, which hides some of it, and what is laid on it after the ground, nodes
// and all, for where the two lie at one depth the later one shows. Listed first, the blot would be drawn first.
TEST_F(DrawingTest, WhatIsLaidOnTheGroundShowsOverItAndTheGroundNotOverWhatStandsNearer) {
    AddContent("Blot.model", R"({"rotate": [-90, 0, 0], "shapes": [
        {"patch": 0.8, "rough": 0, "color": "#00FF00", "fire": "#00FF00"},
        {"node": "Ring", "patch": 0.8, "rough": 0, "at": [1.2, 0, 0], "color": "#FF0000", "fire": "#FF0000"}]})");
    AddContent("Ground.model", R"({"patch": 4, "rough": 0, "sides": 12, "rotate": [-90, 0, 0], "color": "#0000FF",
        "fire": "#0000FF"})");
    AddContent("Wall.model",
               R"({"box": 0.8, "center": true, "at": [-1.2, 0, 0], "color": "#FFFF00", "fire": "#FFFF00"})");
    AddCamera();
    const auto place = [](const char* model, float z, int order) {
        const Handle<SceneObject> object = SceneObject::Create(model);
        object->SetPosition({0, 0, z});
        // The renderer with its sorting order is added before the model is built on the object, so
        // that the model's drawing can follow that order, its separate nodes included.
        object->AddComponent<MeshRenderer>()->SetSortingOrder(order);
        Assets().Load<Model>(model).BuildOn(*object);
    };
    // Placed in the reverse of the drawing order, so only the sorting orders can bring the blot
    // after the ground. The two share z = 5, while the wall is nearer at 0 and is drawn first.
    place("Blot", 5, 2);
    place("Ground", 5, 1);
    place("Wall", 0, 0);
    const Picture picture = Draw();
    // The blot's middle, then the ring at x = 1.2, which is pixel 32, then the wall at x = -1.2,
    // which is pixel 8, and last a place at y = -1.5 where there is ground alone.
    EXPECT_THAT(picture.At(20, 20), IsColor(0, 255, 0));
    EXPECT_THAT(picture.At(32, 20), IsColor(255, 0, 0));
    EXPECT_THAT(picture.At(8, 20), IsColor(255, 255, 0));
    EXPECT_THAT(picture.At(20, 5), IsColor(0, 0, 255));
}

TEST_F(DrawingTest, SpritesAreUprightAndChangesReachTheDevice) {
    // Red fills the upper half only, for y runs downwards in an SVG; the lower half stays clear
    // and lets the blue background through. A picture turned over anywhere on the way would swap
    // the two colours.
    AddContent("Flag.svg",
               R"(<svg viewBox="0 0 8 4" data-border="1 2 3 1"><rect width="8" height="2" fill="#f00"/></svg>)");
    const Sprite& flag = Assets().Load<Sprite>("Flag");
    EXPECT_EQ(flag.Size(), Vec2(8, 4));
    EXPECT_EQ(flag.Border(), Vec4(1, 2, 3, 1));
    AddCamera()->SetBackground({0, 0, 1, 1});
    const Handle<MeshRenderer> quad = AddQuad("Flag", {0, 0, 0}, Material::Load("Materials/Unlit"));
    quad->Properties().SetTexture("_MainTex", flag.GetTexture());
    const std::string file = _dataFolder.Path() + "/shot.png";
    SavePng(Draw(), file);
    // The pixels are read from the saved file rather than from the picture, so writing and reading
    // the PNG must keep the rows in order too.
    const Picture shot = DecodePng(ReadFile(file));
    EXPECT_THAT(shot.At(20, 26), IsColor(255, 0, 0));
    EXPECT_THAT(shot.At(20, 14), IsColor(0, 0, 255));

    // A texture with one channel, which reads as red with green and blue at 0. The test keeps hold
    // of the texture and the mesh so that it can edit them after they have been drawn.
    const auto grey = std::make_shared<Texture>(TextureDescription{.format = TextureFormat::R8});
    const auto mesh = Quad();
    quad->Properties().SetTexture("_MainTex", grey);
    quad->SetMesh(mesh);
    grey->EditPixels()[0] = 50;
    EXPECT_THAT(Draw().At(20, 26), IsColor(50, 0, 0));
    // Both were on the device from the draw before, so the edits must be noticed for the picture
    // to change. The vertex colour halves red: 200 * 0.5 is 100.
    grey->EditPixels()[0] = 200;
    mesh->Edit().colors.assign(4, Color{0.5f, 1, 1, 1});
    EXPECT_THAT(Draw().At(20, 26), IsColor(100, 0, 0));

    // The mesh has vertices 0 to 3, so index 4 points past the end. The mesh is left out, with an
    // error in the log, and the background shows in its place.
    mesh->Edit().indices[0] = 4;
    EXPECT_THAT(Draw().At(20, 26), IsColor(0, 0, 255));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("index out of range")));
}

TEST(MipLevelTest, EachPixelIsWhatLinearFilteringReadsAtItsCentre) {
    // One channel of each RGBA pixel is shown; the others hold the same.
    const auto next = [](std::vector<std::uint8_t> values, int width, int height) {
        std::vector<std::uint8_t> pixels;
        for (const std::uint8_t value : values)
            pixels.insert(pixels.end(), 4, value);
        std::vector<std::uint8_t> shown;
        // Reads the first channel of up to three pixels, which lie four bytes apart, so a level
        // wider than that would show only its beginning. The level is held by the loop itself
        // while its bytes are read.
        for (const std::vector<std::uint8_t> level = NextMipLevel(pixels, width, height); size_t at : {0, 4, 8})
            if (at < level.size())
                shown.push_back(level[at]);
        return shown;
    };
    EXPECT_THAT(next({0, 1, 1, 1}, 2, 2), ElementsAre(1)); // the mean, rounded
    // Each result averages a block of two by two: 0, 0, 200 and 201 give 100.25, and 1, 1, 3 and 3
    // give 2.
    EXPECT_THAT(next({0, 0, 1, 1, 200, 201, 3, 3}, 4, 2), ElementsAre(100, 2));
    EXPECT_THAT(next({10, 20, 30}, 3, 1), ElementsAre(20)); // an odd side reads its middle
    // Five pixels become two, each standing for 2.5. The first has its centre at 1.25, between the
    // centres of pixels 0 and 1 at 0.5 and 1.5, so it reads a quarter of 0 and three quarters of
    // 40, which is 30. The second reads 120 and 160 the other way round, which is 130.
    EXPECT_THAT(next({0, 40, 80, 120, 160}, 5, 1), ElementsAre(30, 130));
    EXPECT_THAT(next({10, 30}, 1, 2), ElementsAre(20)); // a side of one stays one
    // Three rows become one, which reads the middle row, and its two pixels 30 and 40 are
    // averaged.
    EXPECT_THAT(next({10, 20, 30, 40, 50, 60}, 2, 3), ElementsAre(35));
}

TEST(MipLevelTest, LevelsMadeAheadAreTakenOnceAndDroppedByAnEdit) {
    Picture picture(5, 2);
    // Ten pixels whose red climbs by 20, up to 180, so it stays within a byte and the neighbours
    // differ.
    for (size_t at = 0; at < picture.pixels.size(); ++at)
        picture.pixels[at] = {static_cast<std::uint8_t>(at * 20), 10, 200, 255};
    const std::shared_ptr<Texture> texture = Texture::FromPicture(picture, TextureFilter::Mipmapped);
    texture->MakeMipLevels();
    const std::vector<std::vector<std::uint8_t>> levels = texture->TakeMipLevels();
    // Sides are halved and rounded down, but never below 1, until both are 1: 5 by 2, then 2 by 1,
    // then 1 by 1. The full picture is not among the levels.
    ASSERT_EQ(levels.size(), 2u); // 2 by 1, then 1 by 1
    EXPECT_EQ(levels[0], NextMipLevel(texture->Pixels(), 5, 2));
    EXPECT_EQ(levels[1], NextMipLevel(levels[0], 2, 1));
    // Taking moves the levels out of the texture, so a second call finds none.
    EXPECT_TRUE(texture->TakeMipLevels().empty());

    texture->MakeMipLevels();
    // Levels made from the old pixels would no longer match, so asking for the pixels to edit is
    // enough to drop them, even if nothing is written.
    texture->EditPixels();
    EXPECT_TRUE(texture->TakeMipLevels().empty());
}

TEST_F(RenderTest, ALargeDrawingIsRasterizedInBandsWithNoSeam) {
    // Stripes whose edges fall inside and between bands, and a view box that does not start at zero.
    std::string drawing =
        R"(<svg width="1200" height="1000" viewBox="100 50 600 500"><rect x="100" y="50" width="600" )"
        R"(height="500" fill="#204080"/>)";
    // The drawing is shown at twice its size, so the stripes lie 14 pixels apart and are 6 tall.
    // Their shifting left ends also give away a band that is moved sideways.
    for (int y = 50; y < 550; y += 7)
        drawing += fmt::format(R"(<rect x="{}" y="{}" width="300" height="3" fill="#F0C010"/>)", 100 + y % 300, y);
    AddContent("Stripes.svg", drawing + "</svg>");
    const auto& texture = *Assets().Load<Sprite>("Stripes").GetTexture();
    // The same drawing made in one piece. The bands must match it byte for byte, as a tolerance
    // could hide a faint seam.
    const Picture whole = RasterizeSvg(drawing + "</svg>", 1200, 1000);
    ASSERT_EQ(texture.Pixels().size(), whole.pixels.size() * 4);
    EXPECT_TRUE(std::ranges::equal(texture.Pixels(), std::as_bytes(std::span(whole.pixels)),
                                   [](std::uint8_t a, std::byte b) { return a == std::to_integer<std::uint8_t>(b); }));
}

TEST_F(RenderTest, ADrawingRasterizedAheadIsTheOneRasterizedWhenFirstAsked) {
    // A small drawing, and one large enough to be rasterized in bands.
    std::string large = R"(<svg width="1200" height="1000" viewBox="0 0 600 500" data-wrap="repeat">)";
    for (int y = 0; y < 500; y += 9)
        large += fmt::format(R"(<rect x="{}" y="{}" width="200" height="4" fill="#30A0F0"/>)", y % 400, y);
    const std::vector<std::string> drawings{
        R"(<svg viewBox="0 0 8 4"><rect width="8" height="2" fill="#f00"/><circle cx="6" cy="3" r="1"/></svg>)",
        large + "</svg>"};
    // Each engine started below finds the drawings in this folder, so they must be written before
    // the first start.
    for (size_t index = 0; index < drawings.size(); ++index)
        _contentFolder.Write(fmt::format("Drawing{}.svg", index), drawings[index]);

    const auto startEngine = [&](bool ahead) {
        // The old engine must be gone before the new one is made. Assigning the new one directly
        // would build it while the old still ran. The sprites returned belong to the engine just
        // started and must not be used after the next start.
        _engine.reset();
        _engine = std::make_unique<Engine>(EngineSetup{.contentFolders = {_contentFolder.Path(), "content"},
                                                       .dataFolder = _dataFolder.Path(),
                                                       .clock = &_clock,
                                                       .rasterizeAhead = ahead});
        std::vector<const Sprite*> sprites;
        for (size_t index = 0; index < drawings.size(); ++index)
            sprites.push_back(&Assets().Load<Sprite>(fmt::format("Drawing{}", index)));
        return sprites;
    };
    std::vector<std::shared_ptr<const Texture>> late;
    // The textures are kept rather than the sprites, because the next start destroys this engine
    // and the sprites with it, while a shared texture lives on.
    for (const Sprite* sprite : startEngine(false))
        late.push_back(sprite->GetTexture());
    const std::vector<const Sprite*> ahead = startEngine(true);
    for (size_t index = 0; index < drawings.size(); ++index) {
        SCOPED_TRACE(index);
        const std::shared_ptr<const Texture>& texture = ahead[index]->GetTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Description(), late[index]->Description());
        EXPECT_TRUE(std::ranges::equal(texture->Pixels(), late[index]->Pixels()));
        // Asking again must give the same texture, not a second one made from the drawing.
        EXPECT_EQ(ahead[index]->GetTexture(), texture);
    }

    // An engine that stops while its drawings are still being rasterized waits for them before they go.
    startEngine(true);
    RestartEngine();
}

TEST_F(DrawingTest, AMipmappedTextureDrawnSmallShowsItsAverageWhateverItsSize) {
    AddCamera();
    const Handle<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, Material::Load("Materials/Unlit"));
    // The device halves the texture itself, or takes the levels made ahead.
    const auto draw = [&](const Picture& picture, bool ahead) {
        const std::shared_ptr<Texture> texture = Texture::FromPicture(picture, TextureFilter::Mipmapped);
        if (ahead)
            texture->MakeMipLevels();
        quad->Properties().SetTexture("_MainTex", texture);
        const Picture drawn = Draw();
        // Three places well inside the quad, which covers pixels 10 to 30.
        return std::vector{drawn.At(13, 13), drawn.At(20, 20), drawn.At(27, 24)};
    };
    // Columns one pixel wide, black and white in turn. The quad is 20 pixels wide, so nearly 13
    // columns fall on each, and without smaller levels a pixel would show black or white instead
    // of the mean, 127.5.
    Picture stripes(256, 256);
    for (int x = 0; x < stripes.width; ++x)
        for (int y = 0; y < stripes.height; ++y)
            stripes.At(x, y) = x % 2 ? Picture::Pixel{255, 255, 255, 255} : Picture::Pixel{0, 0, 0, 255};
    // Sides that are odd and far apart: the short one reaches 1 long before the other, and the
    // levels must go on until both have.
    Picture odd(97, 3);
    std::ranges::fill(odd.pixels, Picture::Pixel{200, 100, 50, 255});
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        EXPECT_THAT(draw(stripes, ahead), Each(IsColor(128, 128, 128)));
        EXPECT_THAT(draw(odd, ahead), Each(IsColor(200, 100, 50))); // every level is there, or GL would read black
    }
}

TEST_F(DrawingTest, TheOverlayIsInPixelsAndScissored) {
    AddCamera();
    Rendering().DrawingOverlay += [](CommandBuffer& commands) {
        commands.SetScissor(Rect{0, 0, 10, 40});
        // The quad covers pixels 5 to 15 both ways and the scissor keeps x below 10. Pixel (7, 7)
        // is in both, (12, 7) is cut off by the scissor, and (7, 17) is above the quad.
        commands.DrawMesh(Quad(), ComposeMatrix({10, 10, 0}, {}, Vec3(5)), Material::Load("Materials/Unlit"));
    };
    const Picture picture = Draw();
    EXPECT_THAT(picture.At(7, 7), IsColor(255, 255, 255));
    EXPECT_THAT(picture.At(12, 7), IsColor(0, 0, 0));
    EXPECT_THAT(picture.At(7, 17), IsColor(0, 0, 0));
}

TEST_F(DrawingTest, PassesCanMarkTheStencilAndSampleTheDepth) {
    // The vertex shader hands the corners of the quad on as they are, so the quad fills the target
    // whatever the camera. The first pass copies the depth, and the second shows that copy as red
    // where the stencil passes.
    AddContent("Shaders/Probe.glsl", R"(#include "Common"
#pragma depthTest Always
#pragma depthWrite Off
#ifdef VERTEX
void main() { gl_Position = vec4(aPosition, 1.0); }
#else
uniform sampler2D _CameraDepthAttachment, _Copy;
#endif
#pragma pass CopyDepth
#ifndef VERTEX
void main() { oColor = texture(_CameraDepthAttachment, gl_FragCoord.xy * _TargetSize.zw); }
#endif
#pragma pass Show
#pragma stencil compare=_StencilComp reference=63 readMask=127
#ifndef VERTEX
void main() {
    oColor = vec4(texture(_Copy, gl_FragCoord.xy * _TargetSize.zw).r, 0.0, 0.0, 1.0);
#ifdef GREEN
    oColor.g = 1.0;
#endif
}
#endif
)");
    const auto probe = std::make_shared<Material>(Shader::Find("Probe"));
    // The stencil is cleared to 63 and raised to 64 where the quad is drawn. Comparing for
    // NotEqual to 63 then passes on the quad alone, and the corners stay black.
    probe->SetFloat("_StencilComp", static_cast<float>(CompareFunction::NotEqual));
    const Handle<Camera> camera = AddCamera();
    // With the camera at -10 and the quad at 0, the depth is 10 / 40, a quarter, and a quarter of
    // 255 is the red of 64 expected below.
    camera->SetClipRange(0, 40);
    camera->SetStencilClear(63);
    camera->SetCullingMask(Layer::Default);
    const Handle<MeshRenderer> marked = AddQuad("Marked", {0, 0, 0}, Material::Load("Materials/Lit"));
    // On a layer that the camera leaves out, so the quad is not drawn with the other opaques but
    // only by the pass, which asks for that layer and marks the stencil.
    marked->Owner().SetLayer(Layer::Effects);
    ScriptedFeature::AddTo(*camera, RenderPassEvent::AfterOpaques, [&](auto& context, auto& data, auto& commands) {
        const StencilState mark{.enabled = true, .front = {.pass = StencilOperation::Increment}};
        context.DrawRenderers({.layerMask = Layer::Effects, .stencil = mark});
        commands.GetTemporaryTarget("_Copy", {.width = 40, .height = 40, .format = TextureFormat::R16Float});
        commands.SetRenderTarget(ShaderId("_Copy"));
        commands.DrawMesh(Quad(), Mat4(1), probe, 0);
        // The copy is the target at this point. Drawing has to go back to the camera's own target,
        // whose stencil holds the mark, before the second pass can test it.
        commands.SetRenderTarget(data.target);
        commands.SetKeyword("GREEN", true);
        commands.DrawMesh(Quad(), Mat4(1), probe, 1);
    });

    // A screen of the window's size is drawn in the window from its second frame on, until the pass samples it. The
    // quad moves a unit to the right and back, a quarter of the screen.
    for (const int size : {40, WindowSide}) {
        GetScreen().Resize(size, size);
        for (const int samples : {0, 4}) {
            Rendering().SetMultisampleCount(samples);
            for (int frame = 0; frame < 3; ++frame) {
                // The quad is somewhere else in each frame than in the one before, so a depth or
                // stencil left from the last frame would show at the wrong place.
                const int shift = frame % 2;
                marked->Owner().SetPosition({static_cast<float>(shift), 0, 0});
                const Picture picture = Draw();
                // The view is 4 units wide, so a move of one unit is a quarter of the screen: from
                // pixel 20 to 30 when the size is 40. Two pixels beyond the quad's left edge, at 8
                // or 18, must be black.
                const int middle = size / 2 + shift * size / 4;
                EXPECT_THAT(picture.At(middle, size / 2), IsColor(64, 255, 0)) << size << samples << frame;
                EXPECT_THAT(picture.At(3, 3), IsColor(0, 0, 0)) << size << samples << frame;
                EXPECT_THAT(picture.At(middle - size / 4 - 2, size / 2), IsColor(0, 0, 0)) << size << samples << frame;
            }
        }
    }
}

// From the second frame on, a screen of the window's size is drawn in the window's own buffers, which keep the depth
// as a picture of its own does, and whose picture can be read back.
TEST_F(DrawingTest, AScreenOfTheWindowsSizeIsDrawnInTheWindowAsInAPictureOfItsOwn) {
    const Handle<Camera> camera = AddCamera();
    camera->SetCullingMask(Layer::Default);
    camera->SetClipRange(0, 40);
    const auto painted = [](Color color) {
        // A copy is painted, so the two quads can differ and the loaded material keeps its colour.
        auto material = std::make_shared<Material>(*Material::Load("Materials/Lit"));
        material->SetColor("_BaseColor", color);
        return material;
    };
    // The far quad is drawn after the near one, and only the depth keeps it behind. It changes colour every frame.
    AddQuad("near", {-1, 0, 0}, painted({0, 0, 1, 1}));
    const Handle<MeshRenderer> far = AddQuad("far", {0, 0, 5}, painted({1, 0, 0, 1}));
    far->SetSortingOrder(1);
    // The surfaces are shaded, so the exact brightness is not asked for. The channel must be
    // bright and the other two 0, which holds when the sum equals that channel.
    const auto only = [](const Picture::Pixel& pixel, int channel) {
        return pixel[channel] > 100 && pixel[0] + pixel[1] + pixel[2] == pixel[channel];
    };
    for (const int size : {40, WindowSide}) {
        GetScreen().Resize(size, size);
        const int middle = size / 2;
        for (int frame = 0; frame < 3; ++frame) {
            const int channel = frame % 2;
            far->SetMaterial(painted({channel == 0 ? 1.f : 0.f, channel == 1 ? 1.f : 0.f, 0, 1}));
            const Picture picture = Draw();
            // The quads overlap from x = -1 to 0. Just left of the middle the nearer blue one must
            // win though it was drawn first; half a unit to the right only the far one stands, in
            // this frame's colour.
            EXPECT_TRUE(only(picture.At(middle - 2, middle), 2)) << size << " " << frame;
            EXPECT_TRUE(only(picture.At(middle + size / 8, middle), channel)) << size << " " << frame;
            EXPECT_THAT(picture.At(1, 1), IsColor(0, 0, 0)) << size << " " << frame;
        }
    }
}

// The device leaves out the values that a program holds already: each quad shows its own colour, as the one before it
// changes it and changes it back, frame after frame.
TEST_F(DrawingTest, EachDrawShowsItsOwnValuesWhateverTheDrawBeforeItGave) {
    AddCamera();
    std::vector<Handle<MeshRenderer>> quads;
    // At 0.4 of its size a quad is 8 pixels wide, and the three have their middles at pixels 5, 20
    // and 35, so they do not touch.
    for (const float x : {-1.5f, 0.f, 1.5f}) {
        quads.push_back(AddQuad("quad", {x, 0, 0}, Material::Load("Materials/Unlit")));
        quads.back()->Owner().SetLocalScale(Vec3(0.4f));
    }
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    const Color blue{0, 0, 1, 1};
    // The rows change a value and change it back within a frame, repeat it from one quad to the
    // next, and give a quad another colour than in the frame before. A value wrongly taken as
    // already set would show as a neighbour's or an old colour.
    for (const auto& colors : {std::array{red, green, red}, std::array{blue, red, red}, std::array{blue, red, green}}) {
        for (size_t quad = 0; quad < quads.size(); ++quad)
            quads[quad]->Properties().SetColor("_BaseColor", colors[quad]);
        const Picture picture = Draw();
        for (size_t quad = 0; quad < quads.size(); ++quad) {
            const Color& color = colors[quad];
            EXPECT_THAT(picture.At(5 + 15 * static_cast<int>(quad), 20),
                        IsColor(255 * color.r, 255 * color.g, 255 * color.b))
                << quad;
        }
    }
}

TEST_F(DrawingTest, AShaderThatDoesNotCompileIsReportedOnceWithItsLine) {
    AddContent("Shaders/Bad.glsl", "#include \"Common\"\n#pragma pass Forward\nvoid main() {\n    nonsense;\n}\n");
    AddCamera();
    AddQuad("Bad", {0, 0, 0}, std::make_shared<Material>(Shader::Find("Bad")));
    Draw();
    // The second frame meets the same broken shader again, and the log must still hold a single
    // error.
    Draw();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(AllOf(HasSubstr("Shaders/Bad"), HasSubstr("0:4("))));
}

// What keeps a texture's or a mesh's look by its address and revision must not take a new one, made where a freed
// one was, for the old one.
template <typename Made>
void ExpectNoTwoShareARevision(const std::function<std::unique_ptr<Made>()>& make,
                               const std::function<void(Made&)>& edit) {
    auto first = make();
    const std::uint64_t firstRevision = first->Revision();
    edit(*first);
    EXPECT_NE(first->Revision(), firstRevision);
    const std::uint64_t edited = first->Revision();
    // Freed before the second is made, so the new one may be given the same address. The revision
    // must then tell them apart, both from the first as it was made and from the first as edited.
    first.reset();
    const auto second = make();
    EXPECT_NE(second->Revision(), firstRevision);
    EXPECT_NE(second->Revision(), edited);
}

TEST(Revisions, NoTwoTexturesOrMeshesShareARevision) {
    ExpectNoTwoShareARevision<Texture>(
        [] { return std::make_unique<Texture>(TextureDescription{.width = 2, .height = 2}); },
        [](Texture& texture) { texture.EditPixels(); });
    ExpectNoTwoShareARevision<Mesh>([] { return std::make_unique<Mesh>("Quad"); }, [](Mesh& mesh) { mesh.Edit(); });
}

// Each posed vertex lies in the box, which is no larger than the places that its bones take the vertices to; a mesh
// whose weights do not blend, or drawn with a bone missing, has none.
TEST(PosedBounds, HoldEveryVertexWhereItsBonesTakeIt) {
    // Bone 1 turns a point by one radian and then moves it 10 along x, while bone 0 only moves it.
    // The third vertex, (1, 2, 0), follows bone 1 and lands at about (8.86, 1.92, 0).
    const std::vector<Vec3> positions{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 1}};
    MeshData data{.positions = positions, .indices = {0, 1, 2, 0, 2, 3}};
    // The lower two follow bone 0, the top ones bone 1, and one of them is shared half and half.
    data.boneWeights = {{{1, 0, 0, 0}, {0, 0, 0, 0}},
                        {{1, 0, 0, 0}, {0, 0, 0, 0}},
                        {{1, 0, 0, 0}, {1, 0, 0, 0}},
                        {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}};
    data.bindPoses = {Mat4(1), Mat4(1)};
    const Mesh mesh("Limb", data);
    const std::vector<Mat4> bones{glm::translate(Mat4(1), Vec3(10, 0, 0)),
                                  glm::rotate(glm::translate(Mat4(1), Vec3(10, 0, 0)), 1.f, Vec3(0, 0, 1))};
    const std::optional<Bounds> box = mesh.PosedBounds(bones);
    ASSERT_TRUE(box);
    const auto holds = [](const Bounds& outer, Vec3 point) {
        // The box is widened a little, as the same place worked out in two ways can differ by
        // rounding.
        return Bounds(outer.center, outer.size + 1e-4f).Contains(point);
    };
    // Starts as a box of no size at a place that a bone does give. Starting from an empty box at
    // the origin would stretch it ten units too far and let an oversized result pass.
    Bounds placed{Vec3(bones[0] * Vec4(positions[0], 1)), Vec3(0)};
    for (std::size_t vertex = 0; vertex < positions.size(); ++vertex) {
        const BoneWeight& weight = data.boneWeights[vertex];
        // The matrices are blended by weight and the vertex is then moved once. The fourth vertex,
        // half and half, ends up midway between the places that the two bones give it.
        Mat4 blend = bones[weight.bones[0]] * weight.weights[0];
        if (weight.weights[0] < 1)
            blend += bones[weight.bones[1]] * weight.weights[1];
        const Vec3 posed = blend * Vec4(positions[vertex], 1);
        EXPECT_TRUE(holds(*box, posed)) << vertex;
        // Both bones are applied to each vertex, whatever its weights, which gives the outer limit
        // that the box may not exceed.
        for (int bone = 0; bone < 2; ++bone)
            placed.Encapsulate(Vec3(bones[bone] * Vec4(positions[vertex], 1)));
    }
    EXPECT_TRUE(holds(placed, box->Min()) && holds(placed, box->Max()));

    // The vertices refer to two bones and only one is given, so there is no box rather than one
    // that leaves out the rest.
    EXPECT_FALSE(mesh.PosedBounds(std::span(bones).first(1)));
    // The weights now add up to 0.9, so the posed vertex is no longer a point between the places
    // that its bones give, and no box is promised.
    data.boneWeights[3].weights = {0.5f, 0.4f, 0, 0};
    EXPECT_FALSE(Mesh("Limb", data).PosedBounds(bones));
}

TEST(PixelsCovered, AreWhereTheBoxFallsOnTheTargetWithAPixelToSpare) {
    // A view of 90 degrees, in which a point falls at x / z and y / z in the range -1 to 1.
    const Mat4 toClip = glm::perspectiveLH_NO(glm::radians(90.f), 1.f, 1.f, 100.f);
    const Vec2 size(100, 50);
    struct Case {
        Bounds box;
        std::optional<Rect> covered;
    };
    // In the first case the nearer face reaches 0.5 across, which is pixel 75, and -0.5 down,
    // which is 12.5; the sides at 0 fall on 50 and 25. Rounded outwards with a pixel to spare,
    // that is 49 to 76 and 11 to 26. A box round the eye has no usable projection and counts as
    // the whole target. One behind the eye or wholly to the side covers nothing.
    const Case cases[] = {
        // From x = 0 to 0.5 and y = -0.5 to 0 of the view at a distance of 1 to 2: the nearer face is the larger.
        {Bounds::FromCorners({0, -0.5f, 1}, {0.5f, 0, 2}), Rect::FromCorners({49, 11}, {76, 26})},
        {Bounds::FromCorners({-1, -1, -1}, {1, 1, 5}), Rect::FromCorners({0, 0}, size)},
        {Bounds::FromCorners({-1, -1, -5}, {1, 1, -2}), std::nullopt},
        {Bounds::FromCorners({20, 0, 2}, {21, 1, 3}), std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<Rect> covered = PixelsCovered(test.box, toClip, size);
        ASSERT_EQ(covered.has_value(), test.covered.has_value()) << test.box.center.x;
        if (covered)
            EXPECT_EQ(*covered, *test.covered);
    }
}

} // namespace
} // namespace ember::test
