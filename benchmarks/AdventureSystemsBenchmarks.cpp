// A frame of the adventure's systems over a map of a city's size.
#include "AllocationCounter.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "base/Clock.h"
#include "engine/Engine.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace ember::bench {
namespace {

using namespace adventure;

// The kinds of a map's entities in about the share that a map has them: mostly obstacles with loot, some that take
// time, obstacles paid slot by slot, caches and decorations, each kind's configuration shared as the content's is.
std::vector<std::vector<std::shared_ptr<IComponent>>> Kinds() {
    const auto obstacle = std::make_shared<IsObstacle>();
    const auto reward = std::make_shared<InteractionReward>();
    const auto time = std::make_shared<InteractionTime>();
    time->Duration = 30;
    return {
        {obstacle, reward},
        {obstacle, reward, std::make_shared<HeroesRequirement>(), std::make_shared<InteractionCost>()},
        {obstacle, time, reward},
        {obstacle, std::make_shared<AdventureBlocker>(), std::make_shared<InteractionCost>()},
        {std::make_shared<ResourceGenerator>(60, 10, nullptr)},
        {obstacle, std::make_shared<IsDecor>(), std::make_shared<TooltipText>()},
    };
}

// Once the first frames have settled every entity, nothing is dirty: what a frame costs when the player only looks.
void AdventureFrame(benchmark::State& state) {
    ManualClock clock;
    test::TemporaryFolder data;
    Engine engine(EngineSetup{.contentFolders = {"content"}, .dataFolder = data.Path(), .clock = &clock});
    ContextFixture adventure;
    AdventureContext& context = *adventure.context;
    AdventureState& saved = adventure.state;
    AdventureECSController controller(context);
    context.SetEcsController(&controller);
    controller.Initialize();
    controller.Start();
    const auto kinds = Kinds();
    for (int i = 0; i < state.range(0); ++i) {
        const auto& kind = kinds[size_t(i) % kinds.size()];
        // The caches have been counting since before the game began, and count on every frame.
        if (std::dynamic_pointer_cast<ResourceGenerator>(kind.front()))
            saved.GetResourceGeneratorsState().GetItem(i)->Start(0);
        controller.CreateEntity(kind);
    }
    for (int frame = 0; frame < 3; ++frame)
        controller.Update();
    AllocationCounter allocations(state);
    for (auto _ : state)
        controller.Update();
    int working = 0;
    for (const auto& [id, entity] : controller.GetWorld().Entities())
        working += entity->Has<ResourceGeneratorWorking>();
    state.counters["counting"] = working;
    controller.Dispose();
}
BENCHMARK(AdventureFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
