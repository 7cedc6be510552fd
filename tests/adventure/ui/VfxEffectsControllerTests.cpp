/*
 * Checks the controller that plays pooled effects and pulses the colours of materials, along with
 * the component that pulses a single material. The fixture registers small effect templates with a
 * life of one second, and Start builds and initializes the controller, which has to happen before
 * a test plays anything. Tests then step the engine's clock and read the used and free counts per
 * effect type, the scales of the shown pool objects or the colours on the renderers. Material
 * highlights are moved on by explicit calls to Update. A last test loads the game's own
 * configuration in place of the small templates.
 */
#include "adventure/ui/effects/VfxEffectsController.h"

#include "adventure/AdventureEvents.h"
#include "adventure/entities/MapEntity.h"

#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <numbers>

namespace ember::adventure {
namespace {

constexpr ShaderId BaseColor = "_BaseColor";

class VfxEffectsControllerTest : public test::EngineTest {
protected:
    // Both highlight types share one template, yet their counts are kept apart by type. Broken has
    // no effect component and is left out of the configuration here; only the test of a failing
    // start adds it.
    VfxEffectsControllerTest() {
        AddContent("Effects/Snow.json", R"({"VfxEffect": {"lifeTime": 1}})");
        AddContent("Effects/Circle.json", R"({"VfxEffect": {"lifeTime": 1}})");
        AddContent("Effects/Broken.json", R"({"name": "NoEffect"})");
        _config.Effects.insert({VfxEffectType::Snow, AssetRef<Template>("Effects/Snow")});
        _config.Effects.insert({VfxEffectType::Highlight, AssetRef<Template>("Effects/Circle")});
        _config.Effects.insert({VfxEffectType::HighlightPermanent, AssetRef<Template>("Effects/Circle")});
    }

    // The effects can be played once this returns, since the initialization is awaited.
    VfxEffectsController& Start() {
        _controller.emplace(_config);
        Await(_controller->InitializeAsync({}));
        return *_controller;
    }

    // A plain mesh of the given size, with a material that takes a colour.
    static Handle<MeshRenderer> AddMesh(const Handle<SceneObject>& parent, Vec3 size, bool skinned = false) {
        const Handle<SceneObject> object = SceneObject::Create("Mesh", parent);
        // Both branches of the conditional need one type, so the skinned renderer's handle is
        // turned into a handle of the plain one.
        const Handle<MeshRenderer> renderer = skinned
                                                  ? Handle<MeshRenderer>(object->AddComponent<SkinnedMeshRenderer>())
                                                  : object->AddComponent<MeshRenderer>();
        auto mesh = std::make_shared<Mesh>("Box");
        mesh->SetBounds({Vec3(0), size});
        renderer->SetMesh(mesh);
        renderer->SetMaterial(Material::Load("Materials/Lit"));
        return renderer;
    }

    // Of the effects that show.
    static std::vector<Vec3> ShownScales() {
        std::vector<Vec3> scales;
        const Handle<SceneObject> pool = Scenes().FindObject("VfxEffectsPool");
        // If no pool object exists, the loop does not run and the list is empty.
        for (int child = 0; pool && child < pool->ChildCount(); ++child)
            if (pool->Child(child)->IsActiveSelf())
                scales.push_back(pool->Child(child)->LocalScale());
        return scales;
    }

    VfxRuntimeConfig _config;
    // Optional so that it can be built after the fixture's content is added. It stands after the
    // configuration and is therefore destroyed before it.
    std::optional<VfxEffectsController> _controller;
};

TEST_F(VfxEffectsControllerTest, EffectsComeBackToTheirPoolAndAreReusedNewestFirst) {
    VfxEffectsController& vfx = Start();
    const Task<> first = vfx.PlayAsync(VfxEffectType::Snow, {Vec3(1, 0, 2)});
    // The last value is a delay of 0.5, so this effect is over after 0.5 + 1 = 1.5 seconds.
    const Task<> second = vfx.PlayAsync(VfxEffectType::Snow, {Vec3(3, 0, 4), std::nullopt, std::nullopt, 0.5f});
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Snow), 2);
    EXPECT_EQ(vfx.FreeCount(VfxEffectType::Snow), 0);
    // 1.2 seconds lie between the end of the first effect at 1 and that of the second at 1.5.
    StepSeconds(1.2f);
    EXPECT_FALSE(first.IsPending());
    EXPECT_TRUE(second.IsPending()) << "its delay comes before its life";
    Await(second);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Snow), 0);
    EXPECT_EQ(vfx.FreeCount(VfxEffectType::Snow), 2);

    // The one that came back last goes out first, and no object is made.
    const Task<> third = vfx.PlayAsync(VfxEffectType::Snow, {Vec3(5, 0, 6)});
    EXPECT_EQ(vfx.FreeCount(VfxEffectType::Snow), 1);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Snow), 1);
    Step();
    Await(third);

    // Wind is not configured in this fixture. The call itself does not throw; the error stays in
    // the task until its result is asked for.
    const Task<> missing = vfx.PlayAsync(VfxEffectType::Wind, {});
    EXPECT_THROW(missing.Result(), InvalidOperationError);
}

TEST_F(VfxEffectsControllerTest, CirclesAreSizedFromTheMeshesAndPermanentOnesStayUntilRemoved) {
    VfxEffectsController& vfx = Start();
    const Handle<SceneObject> cache = SceneObject::Create("Cache");
    // The height of 10 must not count: the circle takes the longer side on the ground, 4, times
    // the object's scale of 2, which gives 8.
    AddMesh(cache, {2, 10, 4}, true);
    AddMesh(cache, {1, 1, 1}, true)->Owner().AddComponent<VfxEffectComponent>()->SetIgnoreHighlight(true);
    AddMesh(cache, {6, 1, 2});
    // Larger than the plain mesh before it. Were it used, a circle of 8 * 2 = 16 would show up
    // among the scales.
    AddMesh(cache, {8, 1, 8});
    cache->SetLocalScale({2, 2, 2});

    vfx.PlayCircleHighlight(*cache, EffectDuration::Permanent);
    Step();
    // One for the first skinned mesh, none for the ignored one, one for the first plain mesh only.
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::HighlightPermanent), 2);
    // The 12 comes from the plain mesh of 6 by 2: 6 * 2. The height of a circle's scale stays 1
    // whatever the object's scale. The order in the pool is left open.
    EXPECT_THAT(ShownScales(), testing::UnorderedElementsAre(Vec3(8, 1, 8), Vec3(12, 1, 12)));
    StepSeconds(3);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::HighlightPermanent), 2) << "they outlive their life time";
    // Removal takes effect within the call, and the objects go back to the pool rather than being
    // destroyed.
    vfx.RemoveEffects(VfxEffectType::HighlightPermanent);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::HighlightPermanent), 0);
    EXPECT_EQ(vfx.FreeCount(VfxEffectType::HighlightPermanent), 2);

    // A default duration plays the other highlight type, which ends after its life of one second.
    vfx.PlayCircleHighlight(*cache, EffectDuration::Default);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Highlight), 2);
    StepSeconds(1.2f);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Highlight), 0);
}

TEST_F(VfxEffectsControllerTest, AnEntityWhoseDestructionBeginsTakesOnlyItsOwnPermanentCirclesAlong) {
    VfxEffectsController& vfx = Start();
    // The mesh sits on a child, while the entity component sits on the object that is highlighted
    // and named in the events.
    const auto entityWithMesh = [](std::string name) {
        const Handle<SceneObject> object = SceneObject::Create(std::move(name));
        AddMesh(object, {2, 1, 2});
        return object->AddComponent<MapEntity>();
    };
    const Handle<MapEntity> bridge = entityWithMesh("Bridge");
    const Handle<MapEntity> station = entityWithMesh("Station");
    vfx.PlayCircleHighlight(bridge->Owner(), EffectDuration::Permanent);
    vfx.PlayCircleHighlight(station->Owner(), EffectDuration::Permanent);
    vfx.PlayCircleHighlight(bridge->Owner(), EffectDuration::Default);
    Step();

    // Another event about the same entity must leave its circles alone.
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Interaction, bridge});
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::HighlightPermanent), 2);
    // The object itself still exists here. The event alone has to take the permanent circle away,
    // and within the call.
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroying, bridge});
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::HighlightPermanent), 1) << "the station's stays";
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Highlight), 1) << "a passing circle ends by itself";
    StepSeconds(1.2f);
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::Highlight), 0);
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroying, station});
    EXPECT_EQ(vfx.UsedCount(VfxEffectType::HighlightPermanent), 0);
}

TEST_F(VfxEffectsControllerTest, AMaterialHighlightPulsesAndGivesTheColoursBack) {
    VfxEffectsController& vfx = Start();
    const Handle<SceneObject> cache = SceneObject::Create("Cache");
    const Handle<MeshRenderer> painted = AddMesh(cache, Vec3(1));
    // One renderer has a colour of its own beforehand and the other has none, because giving back
    // means two different things: restoring a value or removing the entry.
    painted->Properties().SetColor(BaseColor, {0.5f, 0.25f, 0, 1});
    const Handle<MeshRenderer> plain = AddMesh(cache, Vec3(1));

    // A life of 0 means no end by time. Asking again for the same object, even with a life of 5,
    // returns the running highlight and leaves its life as it was.
    const std::shared_ptr<IEffectHandle> handle = vfx.CreateMaterialHighlight(cache.Get(), 0);
    EXPECT_EQ(plain->Properties().GetVector(BaseColor), Vec4(1, 1, 1, 1)) << "it starts at the start colour";
    EXPECT_EQ(vfx.CreateMaterialHighlight(cache.Get(), 5), handle);

    // Half way up the wave, wherever the frame clock is: the colour is that of game time.
    vfx.Update();
    const float now = static_cast<float>(Time().Now());
    // A triangle wave with a period of 2 seconds: 0 at even seconds, 1 at odd ones. At 2.25 the
    // floor part is 2, so the wave is 1 - |0.25 - 1| = 0.25 and the red expected is 0.75.
    const float wave = 1 - std::abs(now - std::floor(now / 2) * 2 - 1);
    EXPECT_NEAR(plain->Properties().GetVector(BaseColor).r, 1 - wave, 1e-5f);
    // The pulse takes red away and leaves green at its full value.
    EXPECT_EQ(plain->Properties().GetVector(BaseColor).g, 1);

    // Longer than the 5 seconds of the second request, which would have ended the highlight by now
    // had it been taken over.
    StepSeconds(6);
    vfx.Update();
    EXPECT_EQ(vfx.HighlightCount(), 1u) << "life 0 lasts until disposed, and the second ask kept it";
    handle->Dispose();
    EXPECT_EQ(vfx.HighlightCount(), 0u);
    EXPECT_EQ(painted->Properties().GetVector(BaseColor), Vec4(0.5f, 0.25f, 0, 1));
    // The entry must be gone, not set to white, or it would go on covering the material's own
    // colour.
    EXPECT_EQ(plain->Properties().Find(BaseColor), nullptr);
}

TEST_F(VfxEffectsControllerTest, APulseSwingsItsOwnMaterialsColourFromHalfAndGivesTheOriginalBack) {
    const Handle<SceneObject> lamp = SceneObject::Create("Lamp");
    const Handle<MeshRenderer> glass = AddMesh(lamp, Vec3(1));
    // A copy takes the colour, so the loaded material is not changed for its other users.
    auto original = std::make_shared<Material>(*Material::Load("Materials/Lit"));
    original->SetColor(BaseColor, {0.8f, 0.4f, 0.2f, 1});
    glass->SetMaterial(original);
    const Handle<VfxPulse> pulse = glass->Owner().AddComponent<VfxPulse>();
    // Adding the component has already swapped the renderer's material; no frame is needed for
    // that.
    const Material* own = glass->GetMaterial().get();
    EXPECT_NE(own, original.get()) << "nothing else that shares the material pulses";
    // Half of the original at the start: 0.8 * 0.5 = 0.4 for red and 1 * 0.5 = 0.5 for alpha.
    EXPECT_EQ(pulse->CurrentColor().r, 0.4f);
    EXPECT_EQ(pulse->CurrentColor().a, 0.5f);

    // The swing is at its top after pi / 2 seconds, as a sine of the time would be. The frames
    // need not land exactly there, hence the tolerance.
    StepSeconds(std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(own->GetColor(BaseColor).r, 0.8f, 1e-3f);
    EXPECT_NEAR(own->GetColor(BaseColor).a, 1, 1e-3f);
    EXPECT_EQ(original->GetColor(BaseColor).g, 0.4f);

    // The original comes back as the same object, not as an equal copy. The step lets the removal
    // take place.
    pulse->DestroyComponent();
    Step();
    EXPECT_EQ(glass->GetMaterial().get(), original.get());
    // Nothing to pulse: it switches itself off.
    EXPECT_FALSE(lamp->AddComponent<VfxPulse>()->IsEnabled());
}

TEST_F(VfxEffectsControllerTest, HighlightsEndByThemselvesAndWithTheirObject) {
    VfxEffectsController& vfx = Start();
    const Handle<SceneObject> timed = SceneObject::Create("Timed");
    AddMesh(timed, Vec3(1));
    // Gives no handle to end it with, so it has to run out by itself within the 2.1 seconds
    // stepped below.
    vfx.PlayMaterialHighlight(timed.Get());
    const Handle<SceneObject> doomed = SceneObject::Create("Doomed");
    AddMesh(doomed, Vec3(1));
    const std::shared_ptr<IEffectHandle> lasting = vfx.CreateMaterialHighlight(doomed.Get(), 0);
    EXPECT_EQ(vfx.HighlightCount(), 2u);

    // The order counts: the step carries out the destruction, and the update after it lets the
    // controller notice and drop the highlight.
    doomed->Destroy();
    Step();
    vfx.Update();
    EXPECT_EQ(vfx.HighlightCount(), 1u) << "a highlight whose object has gone is not kept";
    // The highlight was dropped with its object, but its handle can still be disposed without an
    // error.
    lasting->Dispose();
    StepSeconds(2.1f);
    vfx.Update();
    EXPECT_EQ(vfx.HighlightCount(), 0u);
    EXPECT_EQ(timed->GetComponentInChildren<MeshRenderer>()->Properties().Find(BaseColor), nullptr);

    EXPECT_EQ(vfx.HighlightCount(), 0u);
    // Even without an object a handle comes back, so callers can dispose it without a check. The
    // mistake shows only as one warning.
    vfx.CreateMaterialHighlight(nullptr, 0)->Dispose();
    EXPECT_THAT(_log.Warnings(), testing::ElementsAre(testing::HasSubstr("Highlight object is missing")));
}

TEST_F(VfxEffectsControllerTest, DisposingStopsWhatPlaysAndATemplateWithoutAnEffectFailsTheStart) {
    VfxEffectsController& vfx = Start();
    const Task<> playing = vfx.PlayAsync(VfxEffectType::Snow, {});
    vfx.Dispose();
    // The task is cancelled inside Dispose, so nobody is left waiting for the effect; the pool
    // object goes with the next step.
    EXPECT_EQ(playing.Status(), TaskStatus::Cancelled);
    Step();
    EXPECT_FALSE(Scenes().FindObject("VfxEffectsPool"));

    // The running controller is done with by now. A second one is built from the changed
    // configuration.
    _config.Effects.insert({VfxEffectType::Wind, AssetRef<Template>("Effects/Broken")});
    VfxEffectsController broken(_config);
    const Task<> initialized = broken.InitializeAsync({});
    Step();
    EXPECT_THROW(initialized.Result(), InvalidDataError);
}

} // namespace
} // namespace ember::adventure

namespace ember::adventure {
namespace {

// Kept apart from the fixture above because it needs none of the small templates: the
// configuration is loaded from the game's assets.
class VfxContentTest : public test::EngineTest {};

TEST_F(VfxContentTest, TheGamesNineEffectsLoadAndPlay) {
    VfxEffectsController vfx(VfxRuntimeConfig(Assets().Load<VfxConfig>("Adventure/Effects/Effects")));
    Await(vfx.InitializeAsync({}));
    for (const VfxEffectType type :
         {VfxEffectType::Snow, VfxEffectType::SnowIce, VfxEffectType::SnowWood, VfxEffectType::SnowBush,
          VfxEffectType::SnowMetal, VfxEffectType::Highlight, VfxEffectType::SelectedEntity,
          VfxEffectType::HighlightPermanent, VfxEffectType::Wind}) {
        // Counts are per type, so the effects still playing from earlier rounds do not disturb the
        // check.
        vfx.Play(type, {});
        EXPECT_EQ(vfx.UsedCount(type), 1) << EnumName(type);
    }
}

} // namespace
} // namespace ember::adventure
