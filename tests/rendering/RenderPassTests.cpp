/*
 * Checks what the rendering features send to the device. Most tests run on a headless device that
 * notes its draws, so a test can step one frame and look up which program drew into which target;
 * one fixture draws real pixels and reads them back. The depth tests set the device's abilities
 * first, then bring a camera to life, then compare the copy, the global keywords and the texture
 * that later passes read. Device flags and global shader values outlive a case, so the looped
 * cases set them afresh, destroy their objects and step again before the next one.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/jobs/Job.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Template.h"
#include "rendering/CachedProperty.h"
#include "rendering/CustomDepthTexture.h"
#include "rendering/shadows/DynamicShadowCasters.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsMaterials.h"
#include "support/EngineTest.h"
#include "support/GlTest.h"

#include <algorithm>

namespace ember::rendering {
namespace {

// With the first value of each of the three setters sent, a total of 4 leaves room for one more
// command. So of the two tiny steps, 1e-6 in the colour and 1e-7 in the number, exactly one counts
// as a change, and the repeated 0.5 and false add nothing.
TEST(CachedProperty, RecordsAValueOnlyWhenItDiffersFromTheLastOneSent) {
    CommandBuffer cmd;
    CachedColorProperty color{"_Tint"};
    CachedFloatProperty number{"_Amount"};
    CachedShaderKeyword keyword{"_GLOW"};

    color.Set(cmd, Color::Clear()); // The first is sent even when it is what the setter starts from.
    color.Set(cmd, Color(1e-6f, 0, 0, 0));
    number.Set(cmd, 0.5f);
    number.Set(cmd, 0.5f);
    number.Set(cmd, 0.5000001f);
    keyword.Set(cmd, false);
    keyword.Set(cmd, false);
    EXPECT_EQ(cmd.Commands().size(), 4u);

    // A null texture is a value like another: it is sent as the first one, White follows as a
    // change, and the second White is dropped, which takes the count from 4 to 6.
    CachedTextureProperty texture{"_Map"};
    texture.Set(cmd, nullptr);
    texture.Set(cmd, Texture::White());
    texture.Set(cmd, Texture::White());
    EXPECT_EQ(cmd.Commands().size(), 6u);
}

// One camera that copies its depth for the shaders that come after the opaque objects.
class DepthCopy : public test::EngineTest {
protected:
    struct Copy {
        TextureFormat Format;
        int Samples;
    };

    DepthCopy() {
        // The feature comes with the template, so every camera that is instantiated from it brings
        // its own, after the test has set up the device.
        AddContent("Lens.json",
                   R"({"Camera": {"main": true, "features": [{"$type": "CustomDepthTextureRenderFeature"}]}})");
        GetScreen().Resize(40, 30);
    }

    // The cast is to a reference, so it throws std::bad_cast if the tests are ever run on another
    // kind of device, rather than handing back null.
    static HeadlessGraphicsDevice& Device() { return dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()); }

    // What the camera drew its copy into, in a frame in which it was made.
    std::optional<Copy> CopyOnce() {
        const Handle<SceneObject> camera = Assets().Load<Template>("Lens").Instantiate();
        // This is the one frame in which the camera lives. Its draws have to be looked through
        // before the next Step, because LastFrame then tells of a frame without the camera.
        Step();
        camera->Destroy();
        std::optional<Copy> copy;
        for (const HeadlessGraphicsDevice::NotedDraw& draw : Device().LastFrame()) {
            // The copy is known by its program alone. If no draw used it the result stays empty,
            // which is how a test sees that nothing was copied; if several did, the last one
            // counts.
            if (draw.program == Shader::Find("Hidden/Kzo/CopyCameraDepth"))
                copy = {draw.target->Description().format, draw.target->Description().samples};
        }
        Step();
        return copy;
    }
};

// Every row gives the formats on offer and the one expected. R16 is taken first for an ordinary
// depth but passed over for a reversed one: {R16, R16Float, R32Float} gives R16 in the first row
// and R16Float in the third. Rgba8 alone is of no use for either, so nothing is copied.
TEST_F(DepthCopy, TakesTheFirstFormatThatTheDeviceCanDrawAndSample) {
    using enum TextureFormat;
    const struct {
        bool reversed;
        std::vector<TextureFormat> formats;
        std::optional<TextureFormat> chosen;
    } cases[] = {
        {false, {R16, R16Float, R32Float}, R16},
        {false, {R16Float}, R16Float},
        {true, {R16, R16Float, R32Float}, R16Float},
        {true, {R16, R32Float}, R32Float},
        {true, {R16}, std::nullopt}, // Half floats do not hold a reversed depth's far end.
        {false, {Rgba8}, std::nullopt},
    };
    for (const auto& [reversed, formats, chosen] : cases) {
        // Both settings must be in place before CopyOnce, which creates the camera and draws its
        // frame in a single call.
        Device().reversedDepth = reversed;
        Device().targetFormats = formats;
        const std::optional<Copy> copy = CopyOnce();
        EXPECT_EQ(copy ? std::optional(copy->Format) : std::nullopt, chosen) << reversed << formats.size();
        if (!chosen) {
            // The whole list is compared, so this also checks that a camera without a usable
            // format complains once and about nothing else.
            EXPECT_EQ(_log.TakeErrors(),
                      std::vector<std::string>{"No suitable texture format found for depth texture! API: None; GPU: "
                                               "Headless"});
        }
    }
}

TEST_F(DepthCopy, ReadsAllTheSamplesOnlyWhereTheDeviceCan) {
    // Joins the names of all the keywords that are on, so one left over from an earlier case shows
    // as well as a missing one. If 4 stayed on in the case for 2 samples, the result would be
    // "_DEPTH_MSAA_2_DEPTH_MSAA_4".
    const auto keywords = [] {
        std::string on;
        for (const char* keyword : {"_DEPTH_MSAA_2", "_DEPTH_MSAA_4", "_DEPTH_MSAA_8"})
            on += Rendering().Globals().IsKeywordEnabled(keyword) ? keyword : "";
        return on;
    };
    // Where the device cannot read samples the copy falls back to a single one with no keyword, as
    // in the first row. 16 samples are copied as they are, but none of the three keywords stands
    // for them, so the string is empty there as it is for 1.
    const struct {
        int samples;
        bool readable;
        int copied;
        std::string keywords;
    } cases[] = {
        {4, false, 1, ""},
        {4, true, 4, "_DEPTH_MSAA_4"},
        {2, true, 2, "_DEPTH_MSAA_2"},
        {8, true, 8, "_DEPTH_MSAA_8"},
        {16, true, 16, ""},
        {1, true, 1, ""},
    };
    for (const auto& [samples, readable, copied, on] : cases) {
        Rendering().SetMultisampleCount(samples);
        Device().samplesMultisampledTargets = readable;
        const std::optional<Copy> copy = CopyOnce();
        // An assertion rather than an expectation, because the next line dereferences the copy.
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Samples, copied) << samples << readable;
        // The keywords are read after CopyOnce has destroyed the camera and stepped once more, so
        // they must still hold the state that the copy left.
        EXPECT_EQ(keywords(), on) << samples << readable;
    }
}

// Notes what the shaders before the transparent queues would read as the camera's depth.
class DepthReader final : public RendererFeature {
public:
    void Create() override {}
    // Hands out a pointer to the feature's own member, so the feature has to outlive the frame
    // that runs the pass. The test's shared pointer sees to that.
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) override { passes.push_back(&_pass); }
    const std::shared_ptr<const Texture>& Seen() const { return _pass.seen; }

private:
    struct Pass : RenderPass {
        Pass() : RenderPass(RenderPassEvent::BeforeTransparents) {}
        void Execute(RenderContext&, const RenderingData&) override {
            seen = Rendering().Globals().GetTexture(CustomDepthTextureRenderFeature::CameraDepthTextureName);
        }
        // Owning the texture keeps it alive for comparison after the frame, when the global
        // property has been cleared again.
        std::shared_ptr<const Texture> seen;
    } _pass;
};

// Where the device can sample a target's depth while drawing into it, a camera with a picture of its own lends that
// depth itself to the frame's later shaders, and nothing is copied; a screen, or a multisampled picture, is copied.
TEST_F(DepthCopy, APictureOfTheCamerasOwnLendsItsDepthWithNoCopy) {
    Device().samplesDepthOfTarget = true;
    const auto picture = [](int samples) {
        return std::make_shared<RenderTexture>(
            TextureDescription{.width = 40, .height = 30, .depthStencil = true, .samples = samples});
    };
    // The null target stands for the screen. The picture with one sample is the only case in which
    // the depth is lent.
    const struct {
        std::shared_ptr<RenderTexture> target;
        bool copied;
    } cases[] = {{picture(1), false}, {nullptr, true}, {picture(4), true}};
    for (const auto& [target, copied] : cases) {
        // Keeps the renderer's sample count equal to the target's, and at 1 for the screen, so
        // that a count from the previous case does not decide this one.
        Rendering().SetMultisampleCount(target ? target->Description().samples : 1);
        const Handle<SceneObject> lens = Assets().Load<Template>("Lens").Instantiate();
        const auto reader = std::make_shared<DepthReader>();
        lens->GetComponent<Camera>()->SetTarget(target);
        lens->GetComponent<Camera>()->AddFeature(reader);
        Step();
        const bool drawn = std::ranges::any_of(Device().LastFrame(), [](const auto& draw) {
            return draw.program == Shader::Find("Hidden/Kzo/CopyCameraDepth");
        });
        EXPECT_EQ(drawn, copied) << target.get();
        // The reader must have found some texture in all three cases, lent or copied. The next
        // line needs this too: for the screen it compares with null, and a reader that saw nothing
        // would look like one that was lent a depth.
        ASSERT_TRUE(reader->Seen());
        EXPECT_EQ(reader->Seen() == (target ? target->Depth() : nullptr), !copied);
        EXPECT_FALSE(Rendering().Globals().GetTexture(CustomDepthTextureRenderFeature::CameraDepthTextureName))
            << "the depth is lent for one camera's frame";
        lens->Destroy();
        Step();
    }
}

// A camera with a picture of its own, a near quad over the left half of it, and a pass before the transparent queues
// that shows the depth that it reads in red and then draws a white quad further off over the whole picture.
class DepthInPlace : public test::GlTest {
protected:
    class Probe final : public RendererFeature {
    public:
        void Create() override {}
        void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) override {
            passes.push_back(&_pass);
        }

    private:
        struct Pass : RenderPass {
            Pass() : RenderPass(RenderPassEvent::BeforeTransparents) {}
            void Execute(RenderContext& context, const RenderingData& data) override {
                CommandBuffer cmd;
                // The probe is drawn with identity matrices, independent of the camera. The
                // camera's own matrices are set again before the second quad, which has a place in
                // the world and must get a depth that can be compared with the near quad's.
                cmd.SetViewProjection(Mat4(1), Mat4(1));
                cmd.DrawMesh(Quad(), Mat4(1), std::make_shared<Material>(Shader::Find("DepthProbe")));
                cmd.SetViewProjection(data.view, data.projection);
                // Scaled by 4 the quad reaches past every edge of the picture. At z = 10 it is 20
                // from the camera, which is depth 20 / 40 = 0.5, behind the near quad's 0.25.
                // Where the depth test rejects it, the probe's red stays.
                cmd.DrawMesh(Quad(), ComposeMatrix({0, 0, 10}, {}, Vec3(4)), White());
                context.Execute(cmd);
            }
        } _pass;
    };

    static std::shared_ptr<Material> White() { return std::make_shared<Material>(Shader::Find("White")); }

    // The normals point to negative z, towards the camera at z = -10.
    static std::shared_ptr<Mesh> Quad() {
        return std::make_shared<Mesh>("Quad", MeshData{.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                                       .normals = std::vector(4, Vec3(0, 0, -1)),
                                                       .indices = {0, 1, 2, 0, 2, 3}});
    }

    DepthInPlace() {
        // The fetch takes the texel under the fragment itself, unfiltered, so the depth must have
        // the size of the picture. Green is written as 0 here and as 1 by the white shader, and so
        // tells which of the two draws a pixel kept.
        AddContent("Shaders/DepthProbe.glsl", R"(#include "Fullscreen"
#pragma pass Forward
#ifndef VERTEX
uniform sampler2D _CameraDepthTexture;
void main() { oColor = vec4(texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r, 0.0, 0.0, 1.0); }
#endif
)");
        AddContent("Shaders/White.glsl", R"(#include "Common"
#pragma pass Forward
#pragma cull Off
#ifdef VERTEX
void main() { gl_Position = ClipPosition(); }
#else
void main() { oColor = vec4(1.0); }
#endif
)");
        GetScreen().Resize(32, 32);
        const Handle<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->Owner().SetPosition({0, 0, -10});
        // An orthographic depth is linear in distance. With a clip range of 0 to 40, a distance of
        // 10 therefore gives 10 / 40 = 0.25, with no perspective to reckon in.
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2);
        camera->SetClipRange(0, 40);
        camera->SetCullingMask(Layer::Default);
        camera->SetTarget(_picture);
        camera->AddFeature(std::make_shared<CustomDepthTextureRenderFeature>());
        camera->AddFeature(std::make_shared<Probe>());
        const Handle<MeshRenderer> near = SceneObject::Create("Near")->AddComponent<MeshRenderer>();
        // Centred on x = -1 and 2 wide, the quad ends at x = 0, the middle of the picture. Column
        // 8 of 32 falls on it and column 24 does not.
        near->Owner().SetPosition({-1, 0, 0});
        near->SetMesh(Quad());
        near->SetMaterial(White());
    }

    // Member initialisers run before the constructor's body, so the camera gets a finished target
    // there although the member is declared last.
    std::shared_ptr<RenderTexture> _picture =
        std::make_shared<RenderTexture>(TextureDescription{.width = 32, .height = 32, .depthStencil = true});
};

TEST_F(DepthInPlace, ShadersAfterTheOpaquesReadTheDepthAndLaterDrawsAreStillTestedAgainstIt) {
    Draw();
    // The expected red is 0.25 * 255 = 63.75, stored as 64. It proves that the probe read the near
    // quad's depth, while the green values prove that the same depth still tested the quad drawn
    // after it.
    const Picture picture = Rendering().Device().ReadPixels(_picture);
    // The near quad is a quarter of the way from the near plane to the far one.
    EXPECT_NEAR(picture.At(8, 16)[0], 64, 1);
    EXPECT_EQ(picture.At(8, 16)[1], 0) << "the far quad is hidden behind the near one";
    EXPECT_EQ(picture.At(24, 16)[1], 255) << "the far quad is drawn where nothing is nearer";
}

using ShadowMaterials = test::EngineTest;

TEST_F(ShadowMaterials, AreMadeOnceAndComplainOnceOfAShaderThatCannotRun) {
    using namespace MeshShadowsMaterials;
    // Bound by reference on purpose: comparing addresses further down shows that Auto on the
    // indoor layer and Indoor share one stored entry, and not merely equal materials.
    const std::shared_ptr<const Material>& indoor =
        GetVolumeShadowMaterial(ShadowCasterType::Auto, Layer::IndoorObjects);
    ASSERT_TRUE(indoor);
    EXPECT_EQ(indoor->Queue(), 2002);
    EXPECT_EQ(&GetVolumeShadowMaterial(ShadowCasterType::Indoor), &indoor);
    EXPECT_NE(GetVolumeShadowMaterial(ShadowCasterType::Auto), indoor);

    // Turned off after the volume materials have been made and before the plane material is first
    // asked for, so the failure meets that one alone.
    dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).compilesShaders = false;
    const std::string complaint = R"(Shader "Hidden/Kzo/PlaneShadowCaster" not supported.)";
    EXPECT_FALSE(GetPlaneShadowMaterial());
    EXPECT_FALSE(GetPlaneShadowMaterial());
    // Two failed requests leave one message, so the failure is remembered and not reported again
    // by a caller that asks every frame.
    EXPECT_EQ(_log.TakeErrors(), std::vector<std::string>{complaint});
    EXPECT_TRUE(GetVolumeShadowMaterial(ShadowCasterType::Indoor)) << "one that was made stays";
}

using ShadowsManager = test::EngineTest;

// Without a sun the light comes from behind the left shoulder, down at 44 degrees; a shadow takes the ambient hue.
TEST_F(ShadowsManager, GivesTheDefaultLightAndAColourTintedByTheAmbientLight) {
    const Vec3 light = MeshShadowsManager::GetLightDirection();
    EXPECT_NEAR(light.x, -0.52082f, 1e-4f);
    EXPECT_NEAR(light.y, -0.69214f, 1e-4f);
    EXPECT_NEAR(light.z, -0.49969f, 1e-4f);
    // With no manager in the scene the colour is the plain default and the mode is Disabled,
    // though all of these are static calls that still answer.
    EXPECT_EQ(MeshShadowsManager::ShadowColor(), MeshShadowsManager::DefaultShadowColor);
    EXPECT_EQ(MeshShadowsManager::Mode(), MeshShadowsMode::Disabled);

    const Handle<SceneObject> shadows = SceneObject::Create("Shadows");
    shadows->AddComponent<MeshShadowsManager>();
    MeshShadowsManager::SetShadowColor({0.2f, 0.4f, 0.4f, 0.5f});
    Rendering().SetAmbientColor({0.1f, 0.1f, 0.6f, 1});
    // The shadow colour keeps its brightness and saturation and takes the hue of the ambient
    // light. Its largest part is 0.4 and its smallest 0.2; the ambient light is blue, so 0.4 moves
    // to blue and the other two become 0.2. The alpha of 0.5 is not kept: the result has 1.
    const Color tinted = MeshShadowsManager::ShadowColor();
    EXPECT_NEAR(tinted.r, 0.2f, 1e-5f);
    EXPECT_NEAR(tinted.g, 0.2f, 1e-5f);
    EXPECT_NEAR(tinted.b, 0.4f, 1e-5f);
    EXPECT_EQ(tinted.a, 1);
    EXPECT_EQ(MeshShadowsManager::Mode(), MeshShadowsMode::VolumeShadows);
    EXPECT_TRUE(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_VOLUME"));
    // The two keywords exclude each other, so a change of mode has to switch the old one off as
    // well as the new one on.
    MeshShadowsManager::SetMode(MeshShadowsMode::PlaneShadows);
    EXPECT_FALSE(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_VOLUME"));
    EXPECT_TRUE(Rendering().Globals().IsKeywordEnabled("_MESH_SHADOWS_PLANE"));
    shadows->Destroy();
    Step();
}

using DynamicCasters = test::EngineTest;

// Loose triangles, on the bind poses in turn.
std::shared_ptr<Mesh> Strip(int triangles, int bindPoses) {
    MeshData data;
    // No corner is shared between triangles, so the mesh has three positions for each. All three
    // corners of a triangle get the same bone: with 2 bind poses, triangles 0, 1 and 2 go to bones
    // 0, 1 and 0. With no bind poses the weights are left out, which also avoids a remainder by
    // zero.
    for (int i = 0; i < 3 * triangles; ++i) {
        data.positions.push_back({static_cast<float>(i), static_cast<float>(i % 3), 1});
        data.indices.push_back(static_cast<uint32_t>(i));
        if (bindPoses > 0)
            data.boneWeights.push_back({.bones = {static_cast<uint8_t>(i / 3 % bindPoses)}});
    }
    data.bindPoses.resize(bindPoses, Mat4(1));
    return std::make_shared<Mesh>("Strip", std::move(data));
}

TEST_F(DynamicCasters, RefuseMeshesThatTheirBuffersCannotHold) {
    // The limit lies between 5461 and 5462 triangles, and passing it disables the caster for good
    // measure. A count of bones that differs from the bind poses, either way, makes the caster
    // unready but leaves it enabled. No bones for no bind poses is a match.
    const struct {
        int triangles;
        int bones;
        int bindPoses;
        const char* error;
        bool staysEnabled;
    } cases[] = {
        {5461, 2, 2, nullptr, true},
        {5462, 2, 2, "Figure has too many triangles for volume shadows", false},
        {4, 3, 2, "Figure has 3 bones for 2 bind poses", true},
        {4, 1, 2, "Figure has 1 bones for 2 bind poses", true},
        {4, 0, 0, nullptr, true},
    };
    for (const auto& [triangles, bones, bindPoses, error, staysEnabled] : cases) {
        SCOPED_TRACE(testing::Message() << triangles << " triangles, " << bones << " bones");
        const Handle<SceneObject> figure = SceneObject::Create("Figure");
        const auto renderer = figure->AddComponent<SkinnedMeshRenderer>();
        renderer->SetMesh(Strip(triangles, bindPoses));
        // The parentheses matter: they make a list of that many handles, all to the figure itself.
        renderer->SetBones(std::vector<Handle<SceneObject>>(bones, figure));
        const auto caster = figure->AddComponent<SkinnedMeshShadowCaster>();

        EXPECT_EQ(caster->ReadyForMeshGeneration(), !error);
        EXPECT_EQ(_log.TakeErrors(), error ? std::vector<std::string>{error} : std::vector<std::string>{});
        EXPECT_EQ(caster->IsEnabled(), staysEnabled);
        figure->Destroy();
        Step();
    }
}

TEST_F(DynamicCasters, ARigidOneMakesItsVolumeAgainOnlyWhenItMoves) {
    const Handle<SceneObject> cart = SceneObject::Create("Cart");
    cart->AddComponent<MeshRenderer>()->SetMesh(Strip(4, 0));
    const auto caster = cart->AddComponent<DynamicMeshShadowCaster>();
    const Vec3 light(0.3f, -1, 0.2f);
    // A null job means that the volume still holds. A job that was given is completed at once, so
    // no work is running when the test changes the caster or asks again.
    const auto update = [&] {
        Job* job = caster->ComputeMesh(light);
        if (job)
            job->Complete();
        return job != nullptr;
    };

    EXPECT_TRUE(update());
    EXPECT_FALSE(update());
    // Besides a move, a new extrusion also calls for a new volume, once. The light stays the same
    // throughout, so it cannot be the cause of any of these jobs.
    caster->SetExtrusion(3);
    EXPECT_TRUE(update());
    EXPECT_FALSE(update());
    cart->SetPosition({0, 0, 1});
    EXPECT_TRUE(update());
    cart->Destroy();
    Step();
}

// Under the address sanitizer, a job that outlived its buffers would read freed memory.
TEST_F(DynamicCasters, KeepTheBuffersOfARunningJobUntilTheFrameHasEnded) {
    const Handle<SceneObject> figure = SceneObject::Create("Figure");
    const auto renderer = figure->AddComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(Strip(2000, 2));
    renderer->SetBones({figure, figure});
    const auto caster = figure->AddComponent<SkinnedMeshShadowCaster>();

    Job* job = caster->ComputeMesh(Vec3(0.3f, -1, 0.2f));
    // Rebuild comes between the start of the job and its completion, and the job is then still
    // used through the raw pointer. Both the job and the buffers that it works on must therefore
    // survive the call.
    caster->Rebuild();
    job->Complete();
    figure->Destroy();
    Step();
}

} // namespace
} // namespace ember::rendering
