// What the player's taps cost on the first city's land, in the real game of a new player: showing the way to what is
// out of reach, clearing the obstacle that opens the largest region, and a frame while heroes walk.
#include "AllocationCounter.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/AdventureFogView.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "adventure/map/navigation/NavigationManager.h"
#include "drive/Driver.h"
#include "engine/render/CommandBuffer.h"
#include "rendering/FogOfWar.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace ember::bench {
namespace {

using namespace adventure;

AdventureManager& Adventure() {
    return *AdventureManager::Instance();
}

AdventureMap& Land() {
    return *Adventure().Map();
}

// A new game on `folder`, past the consent and the arrival, with the city's interface up.
std::unique_ptr<drive::Driver> NewGame(const std::string& folder) {
    auto game =
        std::make_unique<drive::Driver>(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = folder});
    game->Await("GDPRUI/Ok");
    game->Tap("GDPRUI/Ok");
    game->Await("Screen/Skip");
    game->Tap("Screen/Skip");
    game->Await("CityMainUI/Heroes");
    game->Wait(1);
    return game;
}

// The same game again, from the save that a player would come back to.
std::unique_ptr<drive::Driver> KeptGame(const std::string& folder) {
    auto game =
        std::make_unique<drive::Driver>(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = folder});
    game->WaitUntil([&] { return game->IsVisible("CityMainUI/Heroes"); }, "the city");
    game->Wait(2);
    return game;
}

// The largest region that a reachable obstacle walls off, and the obstacle: removing it joins the region to the
// city's. None when no obstacle stands between the city and a region out of reach.
std::pair<IEntity*, size_t> LargestWalledRegion() {
    const NavigationGraph& graph = Land().Navigation();
    std::pair<IEntity*, size_t> best{nullptr, 0};
    for (IEntity* entity : Land().Entities()) {
        if (!entity->IsReachable() || entity->RestrictedMap().empty())
            continue;
        for (const GridCell* cell : entity->AroundMap())
            if (const NavigationArea* area = graph.TryGetNavigationArea(*cell);
                area && !area->Reachable && area->Cells.size() > best.second)
                best = {entity, area->Cells.size()};
    }
    return best;
}

// The entity out of reach farthest from the city, whose way is the longest to find.
IEntity* FarthestOutOfReach() {
    const AxialPosition city = Land().SafeAreaPositions().front();
    IEntity* farthest = nullptr;
    for (IEntity* entity : Land().Entities())
        if (!entity->IsReachable() && !Land().IsBlocked(*entity) &&
            (!farthest || entity->AxialPosition().GetDistance(city) > farthest->AxialPosition().GetDistance(city)))
            farthest = entity;
    if (!farthest)
        for (IEntity* entity : Land().Entities())
            if (!entity->IsReachable() &&
                (!farthest || entity->AxialPosition().GetDistance(city) > farthest->AxialPosition().GetDistance(city)))
                farthest = entity;
    return farthest;
}

// A tap on something out of reach: the search for the way from the city's safe cells through the obstacles, and the
// display of its first obstacle, which starts a frame after the request.
void PathDisplay(benchmark::State& state) {
    test::TemporaryFolder data;
    const auto game = NewGame(data.Path());
    IEntity* target = FarthestOutOfReach();
    if (!target) {
        state.SkipWithError("everything is within reach");
        return;
    }
    EntitiesPathController& paths = *Adventure().Context().EntitiesPathController();
    for (auto _ : state) {
        const Task<std::pair<bool, Handle<IEntity>>> shown =
            paths.TryShowPathToEntity(Handle<IEntity>(target), Adventure().CancellationToken());
        while (shown.IsPending())
            game->Wait(drive::Driver::FrameSeconds);
        if (!shown.Result().first)
            state.SkipWithError("no way was shown");
        state.PauseTiming();
        paths.CancelPath();
        game->Wait(drive::Driver::FrameSeconds);
        state.ResumeTiming();
    }
    state.counters["distance"] = target->AxialPosition().GetDistance(Land().SafeAreaPositions().front());
}
BENCHMARK(PathDisplay)->Unit(benchmark::kMillisecond)->Iterations(20);

// An obstacle cleared where it opens a region: the map frees its cells and joins the region to the city's, makes all
// that stands there reachable and unlocks the fog of what heroes can now stand on; the adventure's next step hands
// the changes to its systems and announces the fog to the quests and the fog view, and the fog's mask is drawn anew.
// Each run plays on a fresh copy of the same kept game.
void ClearObstacle(benchmark::State& state) {
    test::TemporaryFolder kept;
    NewGame(kept.Path())->Quit();
    size_t region = 0;
    int reachableAfter = 0;
    // Made and let go while the clock is stopped.
    std::optional<test::TemporaryFolder> data;
    std::unique_ptr<drive::Driver> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        data.emplace();
        std::filesystem::copy(kept.Path(), data->Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        game = KeptGame(data->Path());
        const auto [obstacle, cells] = LargestWalledRegion();
        if (!obstacle) {
            state.SkipWithError("no obstacle walls off a region");
            break;
        }
        region = cells;
        AdventureFogView& fog = *Land().FogView();
        CommandBuffer commands;
        const rendering::FogMaskTools tools;
        fog.UpdateGlobalMask(commands, tools);
        state.ResumeTiming();

        Adventure().DestroyEntityAsync(Handle<IEntity>(obstacle), false, Adventure().CancellationToken()).Forget();
        Adventure().Update();
        fog.UpdateGlobalMask(commands, tools);

        state.PauseTiming();
        reachableAfter = 0;
        for (const IEntity* entity : Land().Entities())
            reachableAfter += entity->IsReachable();
        state.ResumeTiming();
    }
    game.reset();
    state.counters["region_cells"] = double(region);
    state.counters["reachable_after"] = reachableAfter;
}
BENCHMARK(ClearObstacle)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame of the whole game while ten heroes walk across the first city's land, beside the same frame with none
// walking: what their walks add to it (the walks' routines, the figures' animation and turning, the adventure's
// systems over the moving heroes). The city's heroes' figures are made again as needed, on a land whose way east
// is cleared; each hero walks from the city to one of the reachable entities farthest from it, the whole found way
// with no appearing near the end, and turns back once there, while the clock is stopped.
void AdventureFrameWalking(benchmark::State& state) {
    test::TemporaryFolder data;
    data.CopyFrom("tests/play/wilds.data");
    drive::Driver game{{.contentFolders = {"content"}, .dataFolder = data.Path()}};
    test::ClaimAwayReport(game);
    game.Await("CityMainUI/Heroes");
    IEcsController& ecs = *Adventure().Context().EcsController();
    TasksManager& tasks = *Adventure().Context().TasksManager();
    const auto& entries = tasks.Heroes();
    if (entries.empty()) {
        state.SkipWithError("the city has no heroes");
        return;
    }

    // The walks' ends, farthest first.
    const AxialPosition city = Land().SafeAreaPositions().front();
    std::vector<IEntity*> targets;
    for (IEntity* entity : Land().Entities())
        if (entity->IsReachable())
            targets.push_back(entity);
    std::ranges::stable_sort(targets, std::ranges::greater(),
                             [&](const IEntity* entity) { return entity->AxialPosition().GetDistance(city); });
    const int count = int(state.range(0));
    struct Walker {
        Handle<Entity> hero;
        int target = 0;
        std::vector<ProcessedCell> path;
    };
    // The ten longest ways from the city there are, each walked by one hero or, when there are fewer, by several.
    NavigationManager& navigation = *Adventure().Context().NavigationManager();
    std::vector<std::pair<int, std::vector<ProcessedCell>>> ways;
    for (size_t next = 0; ways.size() < 10 && next < targets.size(); ++next) {
        const auto path = std::make_shared<std::vector<ProcessedCell>>();
        auto found =
            navigation.TryFindPathAsync(city, Handle<IEntity>(targets[next]), path, Adventure().CancellationToken());
        while (found.IsPending())
            game.Wait(drive::Driver::FrameSeconds);
        if (!found.Result() || path->empty())
            continue;
        // The found way lets a hero appear near the target; here each walks all of it from the city.
        std::vector<ProcessedCell> walk{ProcessedCell(city.X, city.Y, 0, ProcessedCellFlags::None)};
        for (const ProcessedCell& cell : *path)
            walk.emplace_back(cell, cell.Flags & ~ProcessedCellFlags::Teleport);
        ways.emplace_back(targets[next]->InstanceId(), std::move(walk));
    }
    if (ways.empty()) {
        state.SkipWithError("no way to walk");
        return;
    }
    std::vector<Walker> walkers;
    for (int i = 0; i < count; ++i) {
        const Hero& model = entries.nth(size_t(i) % entries.size())->second->GetEntity().Get<Hero>();
        const std::shared_ptr<IComponent> hero = std::make_shared<Hero>(*model.Config, *model.Template);
        const auto& [target, path] = ways[size_t(i) % ways.size()];
        walkers.push_back({Handle<Entity>(&ecs.CreateRootEntity(std::span(&hero, 1))), target, path});
    }
    game.Wait(drive::Driver::FrameSeconds);
    const auto send = [](Walker& walker) {
        walker.hero->Add(std::make_shared<HeroMoveTo>(walker.target, walker.path));
        std::ranges::reverse(walker.path);
    };
    for (Walker& walker : walkers)
        send(walker);
    // Out of the city, past the puff of snow in which each appears.
    game.Wait(3);

    double walking = 0;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        game.Wait(drive::Driver::FrameSeconds);
        state.PauseTiming();
        for (Walker& walker : walkers) {
            if (walker.hero->Has<HeroMoveTo>())
                ++walking;
            else
                send(walker);
        }
        state.ResumeTiming();
    }
    state.counters["walking"] = walking / double(state.iterations());
    double cells = 0;
    for (const auto& way : ways)
        cells += Land().GetEntity(way.first)->AxialPosition().GetDistance(city);
    state.counters["way_cells"] = cells / double(ways.size());
}
BENCHMARK(AdventureFrameWalking)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
} // namespace ember::bench
