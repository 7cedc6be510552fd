// What a city's land adds to its start: the adventure's set-up over the map that its scene holds.
#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/map/AdventureMap.h"
#include "base/Clock.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace ember::bench {
namespace {

using namespace adventure;

// From a new game's content, nothing loaded yet: the map's grid read from its text, its entities' configurations,
// views and models loaded, every entity made and laid on the map, the walkable areas and the fog built, the twins
// made and started. The engine is made anew, untimed, for each run, so that nothing is loaded before it.
void AdventureLoad(benchmark::State& state) {
    const int city = int(state.range(0));
    const test::TemporaryFolder content;
    // The city scene's own node of the land.
    content.Write(
        "Bench/Land.json",
        fmt::format(R"({{"AdventureMap": {{"grid": "Cities/City{}/Land", "fogViewTemplate": "Adventure/FogView",
                      "entitiesContainer": "Entities"}}, "children": [{{"name": "Entities"}}]}})",
                    city));
    const test::TemporaryFolder data;
    size_t entities = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ManualClock clock;
        {
            Engine engine(
                EngineSetup{.contentFolders = {content.Path(), "content"}, .dataFolder = data.Path(), .clock = &clock});
            AdventureState saved;
            AdventureRuntimeConfig config;
            CitizensObserver observer;
            state.ResumeTiming();
            const Handle<AdventureMap> map = Assets().Load<Template>("Bench/Land").Instantiate<AdventureMap>();
            AdventureManager manager(saved, config, nullptr, nullptr, observer, "bench");
            const Task<> setUp = manager.InitializeAsync();
            for (frames = 0; setUp.IsPending() && frames < 600; ++frames) {
                clock.Advance(1.f / 60);
                engine.Step(1.f / 60);
            }
            setUp.Result();
            state.PauseTiming();
            entities = map->Entities().size();
            manager.Release();
        }
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["frames"] = frames;
}
BENCHMARK(AdventureLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace ember::bench
