/*
 * Times the two ways in which shadows are made: anew each frame for animated figures, and baked
 * for a city's models. The first keeps one set of figures and repeats the frame on them, with a
 * job for each figure. The second starts every pass from a new engine and a newly built scene,
 * with the timer paused while they are made, since baking adds to the scene that it is given.
 */
#include "AllocationCounter.h"
#include "base/Clock.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/model/Model.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "rendering/shadows/DynamicShadowCasters.h"
#include "rendering/shadows/MeshShadowsBaker.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/ShadowJobs.h"

namespace ember::bench {
namespace {

using namespace rendering;

// Skins, classifies and extrudes that many citizens, and fills their meshes.
void SkinnedShadows(benchmark::State& state) {
    const ManualClock clock;
    const Engine engine({.contentFolders = {"content"}, .clock = &clock});
    std::vector<Handle<SkinnedMeshShadowCaster>> casters;
    for (int i = 0; i < state.range(0); ++i) {
        const Handle<SceneObject> figure = SceneObject::Create("Figure");
        // Turns each figure 37 degrees further than the last, so that the light meets them from
        // different sides. The tenth turn comes to 370, which is 10 degrees.
        figure->SetRotation(FromEuler({0, 37.f * static_cast<float>(i), 0}));
        Assets().Load<Model>("Models/People/Bearded").BuildOn(*figure);
        casters.push_back(figure->AddComponent<SkinnedMeshShadowCaster>());
    }

    const Vec3 light = MeshShadowsManager::DefaultLightDirection();
    // Sized once, outside the frame, so that the frame itself need not allocate for it.
    std::vector<Job*> jobs(casters.size());
    const auto frame = [&] {
        // Every job is requested before the first is waited for, so that they can overlap. A
        // caster's mesh is filled only after its own job is complete.
        for (size_t i = 0; i < casters.size(); ++i)
            jobs[i] = casters[i]->ComputeMesh(light);
        for (size_t i = 0; i < casters.size(); ++i) {
            jobs[i]->Complete();
            casters[i]->FillMeshData();
        }
    };
    // Lets buffers grow to their working size before the count, which expects no allocations.
    for (int i = 0; i < 1000; ++i)
        frame();
    const AllocationCounter allocations(state, AllocationCounter::None);
    for (auto _ : state)
        frame();
}
BENCHMARK(SkinnedShadows)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first city's land, and every model of every level of every building: more than any one city shows.
void BakeCity(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const ManualClock clock;
        const Engine engine({.contentFolders = {"content"}, .clock = &clock});
        SceneObject& root = Scenes().Load(Assets().Load<Template>("Scenes/City1"))->Root();
        for (const std::string& key : Assets().Keys()) {
            if (key.starts_with("Models/Buildings/") || key.starts_with("Models/Train/"))
                Assets().Load<Model>(key).BuildOn(*SceneObject::Create(key));
        }
        state.ResumeTiming();
        MeshShadowsBaker::AddCasters(root);
    }
}
BENCHMARK(BakeCity)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ember::bench
