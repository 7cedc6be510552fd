/*
 * Takes an adventure manager from set-up through play to release, and checks what it builds, logs
 * and refuses. The fixture makes the manager but does not initialize it, so a test can first add
 * content, effects or saved state. Initialize then puts the map in the scene and runs the set-up,
 * which loads the effects, finds the map and makes its entities. From there the tests load
 * entities, publish taps or run frames, and read the results from the saved state, the entities'
 * twins and the captured log.
 */
#include "adventure/AdventureManager.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/EntityTapHandler.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "city/FixtureCity.h"
#include "city/config/CityRuntimeConfig.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "foundation/TimeHelper.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Without a position the entity gets the default one, which suits entities made in play, whose
// cell comes from their root.
EntityMapState Placed(int id, std::string key, AxialPosition position = {}) {
    EntityMapState state;
    state.InstanceId = id;
    state.AssetKey = std::move(key);
    state.AxialPosition = position;
    return state;
}

// The city stands on the left; a rock and a cache wait on the right, the cache in zone 1.
constexpr std::string_view Land = R"(size 6 3
origin -3 0 -1
city -2.5 0 0.5 radius 1 far 2
safe 0 1
high 1 = 1
ground . 0
entity R 20 Entities/Rock
entity C 21 Entities/Cache tags TAG_cache
land
......
...RRC
......
zones
....11
....11
....11
)";

// What the manager is given is declared before it, so it is built first and destroyed later.
// Content added again under the same path replaces what the constructor put there, as some tests
// do with the map or its land before they initialize.
class AdventureManagerTest : public test::EngineTest {
protected:
    AdventureManagerTest() {
        AddContent("Land.map", Land);
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities"},
            "children": [{"name": "Entities"}]})");
        AddContent("Views/Cache.json", R"({"name": "Cache", "MapEntity": {}})");
        // The rock borrows the cache's view, which is why its object is later named Cache[20].
        AddContent("Entities/Rock.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Cache"}, {"$type": "IsObstacle"}]})");
        AddContent("Entities/Cache.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Cache"}]})");
        AddContent("Entities/Bare.json", R"({"$type": "EntityConfig", "components": []})");
        // The two bridges name each other as the next entity, a loop for the upgrade test, and
        // neither has a view.
        AddContent("Entities/Bridge1.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "Upgradable", "nextEntity": "Entities/Bridge2"}]})");
        AddContent("Entities/Bridge2.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "Upgradable", "nextEntity": "Entities/Bridge1"}]})");
    }

    // Runs one load to its end. A missing configuration or view does not throw here: it comes back
    // as a null Config or View, with an error in the log.
    LoadedEntity Load(EntityMapState state) { return Await(_manager.LoadEntityAsync(std::move(state), {})); }

    // With the map in the scene, as a city has it.
    void Initialize() {
        // The map must stand in the active scene before the set-up, which looks for it there.
        _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
        Await(_manager.InitializeAsync());
    }

    // An entity of the map with its twin.
    Entity& Twin(int id, AxialPosition position) {
        // Built by hand and not from the map's legend. The id and position are set before the
        // entity is handed over for its twin. The handles are kept in order of creation, so tests
        // can tap them by index.
        Handle<MapEntity> entity = SceneObject::Create("Cache")->AddComponent<MapEntity>();
        entity->SetInstanceId(id);
        entity->SetAxialPosition(position);
        _entities.push_back(entity);
        return _manager.Context().EcsController()->AddEntity(*entity);
    }

    AdventureState _state;
    AdventureRuntimeConfig _config;
    CitizensObserver _observer;
    AdventureManager _manager{_state, _config, nullptr, nullptr, _observer, "city_test"};
    std::vector<Handle<MapEntity>> _entities;
    Handle<AdventureMap> _map;
    test::LogCapture _log;
};

// Entity 11 is dropped as removed, so 10 and 12 remain of the authored ones. 500000 follows them
// because its root 12 is there, and 500001 is dropped because there is no entity 99.
TEST_F(AdventureManagerTest, BuildsTheRemainingAuthoredEntitiesAndThoseMadeInPlayOnTheirRootsCells) {
    const std::vector<EntityMapState> authored{Placed(10, "Entities/Cache", {1, 2}),
                                               Placed(11, "Entities/Cache", {3, 4}),
                                               Placed(12, "Entities/Bridge1", {5, 6})};
    _state.AddRemovedEntities(11);
    // No position is given, so the (5, 6) found at the end can only be that of root 12.
    EntityMapState upgraded = Placed(500000, "Entities/Bridge2");
    upgraded.RootInstanceId = 12;
    _state.AddAddedEntities(upgraded);
    EntityMapState orphan = Placed(500001, "Entities/Bridge2");
    orphan.RootInstanceId = 99;
    _state.AddAddedEntities(orphan);

    const std::vector<EntityMapState> entities = AdventureManager::EntitiesToLoad(authored, _state);
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0].InstanceId, 10);
    EXPECT_EQ(entities[1].InstanceId, 12);
    EXPECT_EQ(entities[2].InstanceId, 500000);
    EXPECT_EQ(entities[2].AssetKey, "Entities/Bridge2");
    EXPECT_EQ(entities[2].RootInstanceId, 12);
    EXPECT_EQ(entities[2].AxialPosition, (AxialPosition{5, 6}));
}

// The scene that the set-up began in goes while the effects load, and no other has come: there is nowhere to look.
// The effects' pools are part of the set-up: an effect that cannot be made fails it, before the map is looked for.
TEST_F(AdventureManagerTest, AnEffectThatCannotBeMadeFailsTheSetUp) {
    // The template lacks a VfxEffect, so no pool can be made from it.
    AddContent("Effects/Snow.json", R"({"name": "Puff"})");
    _config.VfxConfig.Effects.insert({VfxEffectType::Snow, AssetRef<Template>("Effects/Snow")});
    _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
    EXPECT_THROW(Await(_manager.InitializeAsync()), InvalidDataError);
    EXPECT_FALSE(_manager.IsInitialized());
    EXPECT_EQ(_manager.Context().Map(), nullptr);
}

TEST_F(AdventureManagerTest, WithNoActiveSceneThereIsNoMapToFind) {
    // This effect can be made. It is here to keep the set-up waiting on a load, which leaves time
    // to take the scene away.
    AddContent("Effects/Snow.json", R"({"name": "Puff", "VfxEffect": {"lifeTime": 1}})");
    _config.VfxConfig.Effects.insert({VfxEffectType::Snow, AssetRef<Template>("Effects/Snow")});
    _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
    const Task<> initialized = _manager.InitializeAsync();
    // Guards the premise: had the set-up finished already, unloading the scene now would prove
    // nothing.
    ASSERT_TRUE(initialized.IsPending());
    Scenes().Unload(Scenes().FindActiveScene());
    ASSERT_FALSE(Scenes().FindActiveScene());

    Await(initialized);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("[AdventureManager] Active scene not found!"));
    EXPECT_EQ(_manager.Map(), nullptr);
    EXPECT_EQ(_manager.Context().Map(), nullptr);
    EXPECT_TRUE(_manager.IsInitialized()) << "the rest of the adventure does without a map";
    EXPECT_FALSE(Scenes().FindActiveScene()) << "looking made no scene";
}

TEST_F(AdventureManagerTest, AnEntityWithoutItsConfigurationOrViewIsLoggedAndLeftOut) {
    Initialize();

    const LoadedEntity cache = Load(Placed(10, "Entities/Cache"));
    EXPECT_NE(cache.Config, nullptr);
    EXPECT_NE(cache.View, nullptr);

    // A save that names a configuration the content no longer has loads on without it.
    const LoadedEntity gone = Load(Placed(11, "Entities/Gone"));
    EXPECT_EQ(gone.Config, nullptr);
    EXPECT_EQ(gone.View, nullptr);
    // Two errors for one entity: the failed load itself, then the missing configuration it leaves
    // behind. Taking the errors empties the log, so the next check sees just the bare entity's.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("Can't load entity config 'Entities/Gone'! Exception: "),
                                               HasSubstr("Entity config of '11[Entities/Gone]' invalid!")));

    const LoadedEntity bare = Load(Placed(12, "Entities/Bare"));
    EXPECT_NE(bare.Config, nullptr);
    EXPECT_EQ(bare.View, nullptr);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("View reference of 'Bare[Entities/Bare]' invalid!")));
}

TEST_F(AdventureManagerTest, AConfigurationWithoutAViewStandsInTheMapsSpawnerView) {
    AddContent("Views/Spawner.json", R"({"name": "Spawner", "MapEntity": {}})");
    AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities",
        "spawnerViewReference": "Views/Spawner"}, "children": [{"name": "Entities"}]})");
    Initialize();

    const LoadedEntity bare = Load(Placed(12, "Entities/Bare"));
    ASSERT_NE(bare.View, nullptr);
    EXPECT_EQ(bare.View, &Assets().Load<Template>("Views/Spawner"));
    // Its own view still wins.
    EXPECT_EQ(Load(Placed(10, "Entities/Cache")).View, &Assets().Load<Template>("Views/Cache"));
    EXPECT_THAT(_log.TakeErrors(), IsEmpty());
}

TEST_F(AdventureManagerTest, TheDefaultDestructionSetsOffItsEffectAtTheEntitysMiddle) {
    AddContent("Effects/Snow.json", R"({"name": "Puff", "VfxEffect": {"lifeTime": 1}})");
    AddContent("Views/Drift.json",
               R"({"MapEntity": {"pivots": [{"pivotType": "Middle", "rootTransform": ".", "offset": [0, 1.5, 0]}]},
        "DefaultEntityDestroyReactionComponent": {"effectType": "Snow", "scaleEffect": false}})");
    _config.VfxConfig.Effects.insert({VfxEffectType::Snow, AssetRef<Template>("Effects/Snow")});
    Initialize();
    const Handle<MapEntity> drift = Assets().Load<Template>("Views/Drift").Instantiate<MapEntity>();
    // The middle pivot lies 1.5 above the root, so the effect is due at (4, 0 + 1.5, 2).
    drift->SetWorldPosition({4, 0, 2});
    const VfxEffectsController& effects = *_manager.Context().VfxEffectsController();
    ASSERT_EQ(effects.UsedCount(VfxEffectType::Snow), 0);

    Await(drift->TryGetProperty<DefaultEntityDestroyReactionComponent>()->ExecuteAsync(drift.Get(), {}));
    EXPECT_EQ(effects.UsedCount(VfxEffectType::Snow), 1);
    const Handle<SceneObject> puff = Scenes().FindObject("Puff");
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->Position(), Vec3(4, 1.5f, 2));
}

TEST_F(AdventureManagerTest, ADestructionWhoseEntityWentDuringItsDelayPlaysNothing) {
    AddContent("Effects/Snow.json", R"({"name": "Puff", "VfxEffect": {"lifeTime": 1}})");
    AddContent("Views/Drift.json", R"({"MapEntity": {},
        "DefaultEntityDestroyReactionComponent": {"delay": 0.5, "effectType": "Snow", "scaleEffect": false}})");
    _config.VfxConfig.Effects.insert({VfxEffectType::Snow, AssetRef<Template>("Effects/Snow")});
    Initialize();
    const Handle<MapEntity> drift = Assets().Load<Template>("Views/Drift").Instantiate<MapEntity>();
    const Task<> destroyed =
        drift->TryGetProperty<DefaultEntityDestroyReactionComponent>()->ExecuteAsync(drift.Get(), {});
    // Only 0.2 of the 0.5 delay has passed, so the reaction is still waiting when its entity goes.
    StepSeconds(0.2f);
    drift->Owner().DestroyNow();
    Await(destroyed);
    // Losing the entity counts neither as a failure nor as a cancellation; the reaction just ends.
    EXPECT_EQ(destroyed.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(_manager.Context().VfxEffectsController()->UsedCount(VfxEffectType::Snow), 0);
}

TEST_F(AdventureManagerTest, AnUpgradeChainThatComesBackIsLoadedOnceAndEnds) {
    Initialize();
    // Loading Bridge1 also loads Bridge2, its next entity. That one names Bridge1 again, which the
    // chain has already been through, so it stops there with one error. The second error is for
    // the view that Bridge1 lacks.
    Load(Placed(12, "Entities/Bridge1"));
    EXPECT_NE(_manager.Context().EntityConfigRepository()->TryGet("Entities/Bridge2"), nullptr);
    EXPECT_THAT(_log.TakeErrors(),
                ElementsAre(HasSubstr("Entity config 'Entities/Bridge2' upgrades back into 'Entities/Bridge1'!"),
                            HasSubstr("View reference of")));
}

TEST_F(AdventureManagerTest, ATapMarksWhereHeroesWorkAndTargetsOnlyAnEntityThatIsFree) {
    Initialize();
    Entity& free = Twin(10, {7, 8});
    Entity& busy = Twin(11, {9, 3});
    busy.Add<Busy>();

    // Busy bars the target but not the mark: this tap still moves the place of work to (9, 3), and
    // the next one moves it on to (7, 8).
    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::Entity, _entities[1].Get(), true});
    EXPECT_EQ(_state.LastWorkPosition(), (AxialPosition{9, 3}));
    EXPECT_FALSE(busy.Has<TapTarget>());
    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::Entity, _entities[0].Get(), true});
    EXPECT_EQ(_state.LastWorkPosition(), (AxialPosition{7, 8}));
    ASSERT_TRUE(free.Has<TapTarget>());
    EXPECT_TRUE(free.Get<TapTarget>().UserInput);

    // Before the start the systems do not run, so the tap waits for the first started frame.
    _manager.Update();
    EXPECT_TRUE(free.Has<TapTarget>());
    _manager.Start();
    // With the adventure started, the same call runs the systems, which consume the target.
    _manager.Update();
    EXPECT_FALSE(free.Has<TapTarget>());
}

TEST_F(AdventureManagerTest, AReleasedAdventureIsGoneAndDoesNothing) {
    EXPECT_EQ(AdventureManager::Instance(), &_manager);
    EXPECT_EQ(AdventureManager::Of("city_test"), &_manager);
    EXPECT_EQ(AdventureManager::Of("city_other"), nullptr) << "another city's adventure does not run";
    Initialize();
    const CancellationToken token = _manager.CancellationToken();
    // The handle goes empty when the twin is destroyed, so it can still be asked after the
    // release.
    const Handle<Entity> twin = &Twin(10, {1, 1});
    _manager.Start();

    _manager.Release();
    EXPECT_EQ(AdventureManager::Instance(), nullptr);
    EXPECT_EQ(AdventureManager::Of("city_test"), nullptr);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(twin);
    EXPECT_EQ(_manager.Context().EcsController(), nullptr);
    // Frames may still be asked for after the release and must pass quietly, though the twins and
    // their controller are gone.
    _manager.Update();
    _manager.LateUpdate();
    // The twin stands at (1, 1) and the place of work is still the city's cell, (0, 1), so a tap
    // that was still heard would show.
    const AxialPosition worked = _state.LastWorkPosition();
    Step();
    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::Entity, _entities[0].Get(), true});
    EXPECT_EQ(_state.LastWorkPosition(), worked);
    EXPECT_FALSE(_map) << "the map goes with the adventure";
}

TEST_F(AdventureManagerTest, MakesTheMapsEntitiesFromItsLegendAndStartsThem) {
    Initialize();
    ASSERT_EQ(_manager.Context().Map(), _map.Get());
    EXPECT_EQ(_state.LastWorkPosition(), (AxialPosition{0, 1})) << "an unset place of work is the city's cell";

    IEntity* rock = _map->GetEntity(20);
    IEntity* cache = _map->GetEntity(21);
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(rock->AsWorldEntity().Owner().Name(), "Cache[20]");
    EXPECT_EQ(rock->AsWorldEntity().Owner().Parent()->Name(), "Entities");
    EXPECT_THAT(cache->Tags(), ElementsAre("TAG_cache"));
    // The rock fills (3, 1) and (4, 1). The cells that share a side with them are (2, 1), (5, 1),
    // two above and two below: six in all, the cache's own cell among them.
    EXPECT_EQ(rock->RestrictedMap().size(), 2u);
    EXPECT_EQ(rock->AroundMap().size(), 6u);
    EXPECT_TRUE(rock->IsReachable());
    // The rock stands half in the fogged zone, with (4, 1) in zone 1 and (3, 1) outside it, and is
    // visible all the same.
    EXPECT_EQ(rock->Visibility(), EntityVisibility::Visible);
    EXPECT_TRUE(_map->IsBlocked(*cache)) << "zone 1 is still under its high fog";
    EXPECT_EQ(cache->Visibility(), EntityVisibility::Invisible);
    EXPECT_NE(_manager.Context().EcsController()->TryGetEntity(20), nullptr);

    const GridCell& taken = *_map->Grid().GetCell(3, 1);
    EXPECT_TRUE(taken.IsMovementRestricted());
    EXPECT_EQ(taken.Cost(), rock->Cost());
    EXPECT_THAT(_map->GetEntities(taken), ElementsAre(rock));
}

// Behind a wall, heroes reach neither cache; the one that ignores reachability takes the tap all the same.
TEST_F(AdventureManagerTest, ATapOnAnEntityOutOfReachIsTakenOnlyWhenItIgnoresReachability) {
    // The wall fills column 2 from edge to edge, with the city in column 0 and both caches in
    // column 4, so there is no way round. No zone is fogged here, so fog cannot be what stops a
    // tap.
    AddContent("Land.map", R"(size 6 3
origin -3 0 -1
city -2.5 0 0.5 radius 1 far 2
safe 0 1
ground . 0
entity R 20 Entities/Rock
entity C 21 Entities/Cache
entity F 22 Entities/Far
land
..R...
..R.C.
..R.F.
zones
......
......
......
)");
    AddContent("Entities/Far.json", R"({"$type": "EntityConfig", "components": [
        {"$type": "EntityViewReference", "reference": "Views/Cache"}, {"$type": "IgnoreReachability"}]})");
    Initialize();
    _manager.Start();
    IEntity& cache = *_map->GetEntity(21);
    IEntity& far = *_map->GetEntity(22);
    // Both are out of reach to begin with, so the different outcomes below come from
    // IgnoreReachability and not from where they stand.
    ASSERT_FALSE(cache.IsReachable());
    ASSERT_FALSE(far.IsReachable());
    ASSERT_FALSE(_map->IsInLowFog(far));

    Await(EntityTapHandler::TapEntityAsync(&cache, {}));
    EXPECT_FALSE(_manager.Context().EcsController()->GetEntity(21).Has<TapTarget>());
    Await(EntityTapHandler::TapEntityAsync(&far, {}));
    EXPECT_TRUE(_manager.Context().EcsController()->GetEntity(22).Has<TapTarget>());
}

// The heroes come first; the processes are taken up last, once the rest is in place. A hero without his figure fails
// the set-up before a process that was due could finish.
TEST_F(AdventureManagerTest, TheHeroesAreSetUpBeforeTheProcesses) {
    // A template with a name and nothing else: the hero's figure is missing from it, so setting
    // him up throws.
    AddContent("Heroes/Adventure/Woodcutter.json", R"({"name": "Woodcutter"})");
    const city::CityRuntimeConfig city(test::FixtureCity());
    _config.HeroesConfigs.emplace_back(city.Heroes[0]);
    EntityProcessItem due;
    due.Key = 20;
    due.Guid = "Entities/Rock";
    due.Name = "Rock";
    // Ten seconds ago, so the process would finish as soon as it was taken up.
    due.Timestamp = TimeHelper::NowTotalSeconds() - 10;
    _state.GetEntityProcessState().AddProcess(due);

    _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
    EXPECT_THROW(Await(_manager.InitializeAsync()), InvalidDataError);
    // Still listed and its entity not verified, so the processes were not reached. Had they come
    // first, the due one would have finished before the throw.
    EXPECT_TRUE(_state.GetEntityProcessState().Processes().contains(20));
    EXPECT_FALSE(_manager.Context().EcsController()->GetEntity(20).Has<InteractionVerified>());
}

TEST_F(AdventureManagerTest, ALoadRemovesFirstWhatWasOnItsWayOut) {
    _state.AddAddedEntities(Placed(500000, "Entities/Cache"));
    // The same id is listed as added and as pending removal. The load settles the removal, which
    // takes it off both lists.
    const int pending[] = {500000};
    _state.AddPendingRemovedEntities(pending);
    Initialize();
    EXPECT_THAT(_state.AddedEntities(), IsEmpty());
    EXPECT_THAT(_state.PendingRemovedEntities(), IsEmpty());
}

} // namespace
} // namespace ember::adventure
