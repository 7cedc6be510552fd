// A frame of the adventure's systems over a map of a city's size.
#include "AllocationCounter.h"
#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "base/Clock.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/Engine.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace ember::bench {
namespace {

using namespace adventure;

class NoCity final : public city::ISimulationObserver {
public:
    int GetCitizenCount() const override { return 0; }
    BigDouble GetCurrentResourceCount(const city::CityResourceConfig*) const override { return 0; }
    BigDouble GetTotalReceivedResourceCount(const city::CityResourceConfig*) const override { return 0; }
    BigDouble GetResourceProduction(const city::CityResourceConfig*) const override { return 0; }
    int GetBuildingWorkersCount(const city::BuildingConfig*) const override { return 0; }
    int GetBuildingLevel(const city::BuildingConfig*) const override { return 0; }
    int GetBuildingUpgradeLevel(const city::BuildingConfig*, const city::BuildingUpgradeConfig*) const override {
        return 0;
    }
    int GetHeroLevel(const city::HeroConfig*) const override { return 0; }
    int GetHeroGrade(const city::HeroConfig*) const override { return 0; }
    int GetMaxOfAllHeroesLevel() const override { return 0; }
    int GetMaxOfAllHeroesGrade() const override { return 0; }
};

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
    AdventureState saved;
    AdventureRuntimeConfig config;
    NoCity observer;
    AdventureContext context(saved, config, nullptr, nullptr, nullptr, observer, "bench");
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
