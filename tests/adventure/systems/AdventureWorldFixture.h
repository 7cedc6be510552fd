#pragma once

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/TestMap.h"
#include "adventure/map/navigation/NavigationManager.h"
#include "city/FixtureCity.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <algorithm>

namespace ember::adventure::test {

// An adventure of the fixture city with only the systems that a test names, its own map, the navigation on it and
// the heroes' tasks. Two heroes, the fixture's logger and stoker, are unlocked.
class AdventureWorld : public ember::test::EngineTest {
protected:
    explicit AdventureWorld(std::vector<std::string> rows = {".......", ".......", "......."},
                            std::vector<AxialPosition> safe = {{0, 0}})
        : _map(std::move(rows), std::move(safe)) {}

    ~AdventureWorld() override { Release(); }

    // Makes the services and the named systems, and the heroes' root entities.
    void Start(std::span<const AdventureSystemEntry> systems, int heroes = 2) {
        _city = std::make_unique<city::CityRuntimeConfig>(ember::test::FixtureCity());
        for (int i = 0; i < heroes; ++i) {
            city::CityHeroRuntimeConfig& hero = _city->Heroes[size_t(i)];
            hero.RecoverState(1, 0, false);
            _adventure.config.HeroesConfigs.emplace_back(hero);
        }
        AdventureContext& context = *_adventure.context;
        _ecs = std::make_unique<AdventureECSController>(context);
        context.SetEcsController(_ecs.get());
        context.SetMap(&_map);
        _navigation.Initialize(_map, OverheadCamera());
        context.SetNavigationManager(&_navigation);
        _tasks = std::make_unique<TasksManager>(context);
        context.SetTasksManager(_tasks.get());
        _ecs->Initialize(systems);
        _ecs->Start();
        Await(_tasks->InitializeAsync({}));
    }

    // One frame of the adventure: the systems and their clean-up, then the tasks, then the engine's frame.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _ecs->Update();
            _tasks->Update();
            Step();
        }
    }

    // A map entity on `cell`, worked on from the four cells round it, with a twin that holds `components`.
    template <class... Components>
    Entity& Place(int id, AxialPosition cell, bool reachable, Components... components) {
        const Handle<MapEntity> entity = SceneObject::Create(fmt::format("Entity[{}]", id))->AddComponent<MapEntity>();
        entity->SetInstanceId(id);
        MapGrid& grid = _map.Grid();
        entity->SetAxialPosition(cell);
        entity->SetCellPosition(grid.GetCell(cell));
        entity->SetWorldPosition(grid.ToWorldPosition(cell, true));
        std::vector<GridCell*> around;
        for (const AxialPosition next : cell.GetAxialPositionsAroundCross())
            if (GridCell* found = grid.GetCell(next))
                around.push_back(found);
        entity->SetAroundMap(std::move(around));
        entity->SetIsReachable(reachable);
        _entities.push_back(entity);
        Entity& twin = _ecs->GetWorld().CreateEntity(id);
        twin.Add(EntityLink(id));
        twin.Add(WorldEntityLink(Handle<city::IWorldEntity>(entity.Get())));
        (twin.Add(std::move(components)), ...);
        return twin;
    }

    MapEntity& MapEntityOf(int id) {
        return *std::ranges::find_if(_entities, [&](const Handle<MapEntity>& each) {
                    return each->InstanceId() == id;
                })->Get();
    }

    Entity& HeroRoot(int index) const { return _tasks->Heroes().values_container()[size_t(index)].second->GetEntity(); }
    World& GetWorld() const { return _ecs->GetWorld(); }

    void Release() {
        if (!_ecs)
            return;
        _tasks->Dispose();
        _navigation.Dispose();
        _ecs->Dispose();
        _ecs.reset();
    }

    ContextFixture _adventure;
    TestMap _map;
    NavigationManager _navigation;
    std::unique_ptr<city::CityRuntimeConfig> _city;
    std::unique_ptr<AdventureECSController> _ecs;
    std::unique_ptr<TasksManager> _tasks;
    std::vector<Handle<MapEntity>> _entities;
};

// One system of the order, found by name.
inline AdventureSystemEntry SystemNamed(std::string_view name) {
    for (const AdventureSystemEntry& entry : AdventureSystemsOrder())
        if (entry.Name == name)
            return entry;
    throw ArgumentError("No system {}", std::string(name));
}

} // namespace ember::adventure::test
