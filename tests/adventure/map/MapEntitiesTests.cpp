/*
 * Checks how entities placed on an AdventureMap change its cells, its reachable areas, its fog and
 * the way shown to a target. The fixture runs a real map, navigation, entity world and path
 * controller over a land of 8 by 3 cells drawn as text, all joined through one context. In the
 * tests of reach, fog and ways, entities are placed first, then Start is called, then fog,
 * entities or tasks change. The outcome is read from the cells, from the map, or from components
 * on an entity's twin in the entity world.
 */
#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "adventure/map/navigation/NavigationManager.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "base/Error.h"
#include "base/ScopeExit.h"
#include "city/root/Pivots.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/UiTest.h"
#include "ui/UIConstants.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

// The city holds the two left columns; zone 1 lies beyond, under high fog 1, and zone 2 at the far right under high
// fog 2.
constexpr std::string_view Land = R"(size 8 3
origin 0 0 0
safe 0 1
high 1 = 1
high 2 = 2
ground . 0
land
........
........
........
zones
...11122
...11122
...11122
)";

// Keeps the zones of the last UnlockLowFogZones event for as long as it lives; each event replaces
// the list instead of adding to it. The vector belongs to the test and must outlive this object,
// so the tests declare it first.
struct Heard final : ISubscriber<UnlockLowFogZones> {
    explicit Heard(std::vector<uint8_t>& zones) : zones(zones) { GlobalEventManager::Subscribe(*this); }
    ~Heard() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const UnlockLowFogZones& event) override { zones = event.ZonesId; }
    std::vector<uint8_t>& zones;
};

// In a session, so that tooltips can be made over the entities.
class MapEntities : public ember::test::UiTest {
protected:
    // The order matters: content is registered before Load asks for it, and the context is
    // replaced before its setters run, since what was set on the earlier context would go with it.
    // The map is initialised once the context knows its collaborators, and the context learns of
    // the map last.
    MapEntities() {
        AddContent("Land.map", Land);
        AddContent("Point.json", R"({"name": "Point"})");
        AddContent("Mark.json", R"({"name": "Mark"})");
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities",
            "pathPointTemplate": "Point", "pathEntityTemplate": "Mark"},
            "children": [{"name": "Entities"}]})");
        AddContent("View.json", R"({"name": "Thing", "MapEntity": {}})");
        // One emitter starts active and the other inactive, so a test can tell switching
        // everything on from restoring an earlier state.
        AddContent("Camp.json", R"({"name": "Camp", "MapEntity": {}, "children": [
            {"name": "Smoke", "ParticleEmitter": {}}, {"name": "Sparks", "active": false, "ParticleEmitter": {}}]})");
        // The obstacle configs differ only in their second component, and that decides what they
        // cost: a Rock 1000, two Brushes together 2, a Heap -1, which nothing passes. Cache has no
        // components at all and so takes no cell.
        AddContent("Rock.json", R"({"$type": "EntityConfig", "components": [{"$type": "IsObstacle"}]})");
        AddContent("Brush.json", R"({"$type": "EntityConfig", "components": [{"$type": "IsObstacle"},
            {"$type": "InteractionReward"}]})");
        AddContent("Heap.json", R"({"$type": "EntityConfig", "components": [{"$type": "IsObstacle"},
            {"$type": "IsDecor"}]})");
        AddContent("Cache.json", R"({"$type": "EntityConfig", "components": []})");
        AddContent("Beacon.json", R"({"$type": "EntityConfig", "components": [{"$type": "PathTargetShowEffect"}]})");
        AddContent("Hidden.json", R"({"$type": "EntityConfig", "components": [{"$type": "InvisibleInLowFog"}]})");
        AddContent("Adventure/UI/PlainTooltip.json", R"({"Canvas": {}, "CanvasGroup": {}, "WorldTooltip": {},
            "TooltipWorldAttachTarget": {}, "RectTransform": {"size": [200, 100]}, "Image": {}})");
        // Rebuilt in place so that the context carries this test's Ui(). The members _ecs, _paths
        // and _tasks were constructed from the same context before this body ran, and are not used
        // until it stands again.
        _fixture.context.reset();
        _fixture.context.emplace(_fixture.state, _fixture.config, nullptr, nullptr, &Ui(), _fixture.observer,
                                 "city_test");
        _fixture.context->SetTasksManager(&_tasks);
        _fixture.context->SetEntitiesPathController(&_paths);
        _fixture.context->SetEntityConfigRepository(&_repository);
        _fixture.context->SetEcsController(&_ecs);
        _fixture.context->SetNavigationManager(&_navigation);
        _ecs.Initialize({});
        _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
        _map->Initialize(*_fixture.context);
        _fixture.context->SetMap(_map.Get());
    }
    // The ways are disposed first, while the tasks, navigation and entity world still stand, and
    // the entity world last. _tooltips is null unless the test called Tooltips().
    ~MapEntities() override {
        _paths.Dispose();
        if (_tooltips)
            _tooltips->Dispose();
        _tasks.Dispose();
        _navigation.Dispose();
        _ecs.Dispose();
    }

    // On the cells (x, y) given; added to the map, and to the world once the map has started.
    MapEntity& Place(int id, std::string_view config, std::initializer_list<AxialPosition> cells,
                     std::string_view view = "View") {
        // The first cell becomes the entity's anchor and the whole list the cells it covers, so
        // the list must not be empty.
        EntityMapState state;
        state.InstanceId = id;
        state.AssetKey = config;
        state.AxialPosition = *cells.begin();
        // RestrictCells holds cell indexes, x + y * 8 with 8 as the land's width: (4, 1) becomes
        // 12.
        for (const AxialPosition cell : cells)
            state.RestrictCells.push_back(cell.X + cell.Y * 8);
        MapEntity& entity = _map->InstantiateEntity(state, Await(_repository.LoadConfigAsync(std::string(config))),
                                                    Assets().Load<Template>(view));
        _map->AddEntity(entity);
        // Before the start the entity world is left alone, because Start adds every entity of the
        // map to it; adding here as well would enter the same entity twice.
        if (_map->Started())
            _ecs.AddEntity(entity);
        return entity;
    }

    // A wall of rock down column 2, between the city and the rest.
    MapEntity& Wall() { return Place(20, "Rock", {{2, 0}, {2, 1}, {2, 2}}); }

    // Brings the parts up in order: the map, the entity world, navigation, then the ways. The
    // walls that part the land are placed before this call in these tests, so that the walkable
    // areas are split from the outset.
    void Start() {
        _map->StartMap();
        for (IEntity* entity : _map->Entities())
            _ecs.AddEntity(dynamic_cast<MapEntity&>(*entity));
        _navigation.Initialize(*_map, {});
        _paths.Initialize();
    }

    // Tooltips over the entities, on a canvas of the land.
    WorldTooltipsController& Tooltips() {
        // The canvas and the controller are both entered in the context before Initialize runs.
        // Call this before OpenTooltip or HasPermanentTooltip, which use _tooltips without
        // checking it.
        const Handle<SceneObject> canvas = AssetRef<Template>("Adventure/UI/WorldCanvas").Load().Instantiate();
        canvas->GetComponent<Canvas>()->SetCameraSpace(Ui().GetCamera(), ui::UIConstants::UiCameraDistance);
        _fixture.context->SetWorldCanvas(canvas->GetComponent<Canvas>());
        _tooltips = std::make_unique<WorldTooltipsController>(*_fixture.context);
        _fixture.context->SetTooltipsController(_tooltips.get());
        _tooltips->Initialize();
        return *_tooltips;
    }
    // Steps half a second of frames so that the tooltip has opened by the time the test looks; the
    // duration of 100 keeps its own timer from closing it meanwhile.
    void OpenTooltip(IEntity& entity, bool permanent) {
        const auto model = std::make_shared<WorldTooltipModel>(*_fixture.context, nullptr);
        model->CloseAfterDuration = 100;
        model->ResetTimer();
        _tooltips->OpenTooltip(model, "PlainTooltip",
                               std::make_shared<city::FallbackPivot>(city::PivotType::Top, entity.WorldPosition()),
                               Handle<ITooltipTarget>(&entity), permanent, false);
        StepSeconds(0.5f);
    }
    bool HasPermanentTooltip(IEntity& entity) const {
        return _tooltips->HasPermanentTooltip(Handle<ITooltipTarget>(&entity));
    }

    // GetCell gives null outside the grid and neither helper checks for it, so x must be 0 to 7
    // and y 0 to 2.
    int Cost(int x, int y) const { return _map->Grid().GetCell(x, y)->Cost(); }
    bool Taken(int x, int y) const { return _map->Grid().GetCell(x, y)->IsMovementRestricted(); }
    // The counterpart in the entity world, found by instance id. The entity must already have been
    // added there, so this is for use after Start.
    Entity& Twin(const IEntity& entity) { return _ecs.GetEntity(entity.InstanceId()); }

    ContextFixture _fixture;
    EntityConfigRepository _repository;
    // The members below are constructed from the context, so _fixture has to stay declared above
    // them: members are built in order of declaration and destroyed in reverse.
    AdventureECSController _ecs{*_fixture.context};
    NavigationManager _navigation;
    EntitiesPathController _paths{*_fixture.context};
    TasksManager _tasks{*_fixture.context};
    std::unique_ptr<WorldTooltipsController> _tooltips;
    Handle<AdventureMap> _map;
};

TEST_F(MapEntities, TheEntitiesOwnEffectsAreSwitchedTogetherAndAnEntityWithoutEffectsIsLeftAlone) {
    EXPECT_FALSE(_map->VfxEnable()) << "no entity, no effects";
    // This one is placed ahead of the camp and has no emitters, so the map has to look past it to
    // answer VfxEnable.
    const MapEntity& bare = Place(30, "Cache", {{0, 0}});
    const MapEntity& camp = Place(31, "Cache", {{1, 0}}, "Camp");
    EXPECT_TRUE(_map->VfxEnable()) << "the first entity with effects answers";
    const SceneObject& smoke = *camp.AsWorldEntity().Owner().Find("Smoke");
    const SceneObject& sparks = *camp.AsWorldEntity().Owner().Find("Sparks");

    // Switching works on the objects that hold the emitters, not on the entity's root, so both
    // entities stay active while their effects are off.
    _map->SetVfxEnable(false);
    EXPECT_FALSE(_map->VfxEnable());
    EXPECT_FALSE(smoke.IsActiveSelf());
    EXPECT_TRUE(bare.AsWorldEntity().Owner().IsActiveSelf());
    EXPECT_TRUE(camp.AsWorldEntity().Owner().IsActiveSelf());
    _map->SetVfxEnable(true);
    EXPECT_TRUE(smoke.IsActiveSelf());
    EXPECT_TRUE(sparks.IsActiveSelf()) << "those switched off go on too";
}

TEST_F(MapEntities, TheGridIsLaidOutAgainOnlyBeforeItHoldsEntities) {
    // No entity stands on the map yet, so Recreate is allowed. The cell keeps its taken flag as
    // well as its index, 3 + 1 * 8 = 11.
    _map->Grid().GetCell(3, 1)->SetIsMovementRestricted(true);
    _map->Recreate();
    EXPECT_TRUE(Taken(3, 1)) << "every cell keeps its place";
    EXPECT_EQ(_map->Grid().GetCell(3, 1)->Data.Index, 11);
    // The walkable areas are built over the cells that the map holds now.
    Place(30, "Rock", {{3, 0}});
    Start();
    // Each rock is alone on its cell, so the cost the map holds for one must equal the cost the
    // other reports. The order in which the two arguments are evaluated makes no difference, as
    // the rocks stand on different cells.
    EXPECT_EQ(Cost(3, 0), Place(31, "Rock", {{3, 2}}).Cost());
    EXPECT_THROW(_map->Recreate(), InvalidOperationError);
}

// It stands at the centre of its first cell, at that cell's height, moved by its state's offset.
TEST_F(MapEntities, AnEntityStandsAtItsFirstCellsCentreMovedByItsOffset) {
    _map->Grid().GetCell(4, 2)->Offset = 0.5f;
    // A cell is one unit wide and the origin is 0, so (3, 0) has its centre at x 3.5 and z 0.5. In
    // the second case the height of 0.5 set above becomes y. In the third the offset moves the
    // first cell's centre to 3.5 + 0.5 = 4 and 0.5 + 0.5 = 1, the middle of the block of four.
    const struct {
        std::initializer_list<AxialPosition> cells;
        Vec3 offset;
        Vec3 position;
    } cases[] = {
        {{{3, 0}}, {0, 0, 0}, {3.5f, 0, 0.5f}},
        {{{4, 2}, {5, 2}}, {0, 0, 0}, {4.5f, 0.5f, 2.5f}},
        {{{3, 0}, {4, 0}, {3, 1}, {4, 1}}, {0.5f, 0, 0.5f}, {4, 0, 1}},
    };
    int id = 0;
    for (const auto& [cells, offset, position] : cases) {
        EntityMapState state;
        state.InstanceId = ++id;
        state.AssetKey = "Cache";
        state.AxialPosition = *cells.begin();
        for (const AxialPosition cell : cells)
            state.RestrictCells.push_back(cell.X + cell.Y * 8);
        state.Offset = offset;
        // The entities are instantiated but not added to the map, so the cases may share cells:
        // the first and the third both cover (3, 0).
        const MapEntity& entity = _map->InstantiateEntity(state, Await(_repository.LoadConfigAsync("Cache")),
                                                          Assets().Load<Template>("View"));
        EXPECT_EQ(entity.AxialPosition(), *cells.begin());
        EXPECT_EQ(entity.WorldPosition(), position) << "entity " << id;
    }
}

TEST_F(MapEntities, ACellCostsWhatItsObstaclesAddUp) {
    // An obstacle brings its whole cost to each of its cells instead of sharing it out: this rock
    // adds 1000 to (3, 0) and 1000 to (4, 0), where two more rocks join it.
    Place(1, "Rock", {{3, 0}, {4, 0}});
    Place(2, "Rock", {{4, 0}});
    Place(3, "Rock", {{4, 0}});
    Place(4, "Brush", {{5, 0}});
    Place(5, "Brush", {{5, 0}});
    Place(6, "Heap", {{6, 0}});
    Place(7, "Cache", {{7, 0}});
    EXPECT_EQ(Cost(3, 0), 1000);
    // The exact figures pin the rounding: a quarter of 3000 is 750, yet 749 is added, and for the
    // two brushes a quarter of 2 comes to nothing. The lone rock on (3, 0) pays no surcharge.
    EXPECT_EQ(Cost(4, 0), 3000 + 749) << "a crowd costs a quarter more";
    EXPECT_EQ(Cost(5, 0), 2 + 0);
    EXPECT_EQ(Cost(6, 0), -1) << "nothing passes decoration";
    EXPECT_EQ(Cost(7, 0), 0) << "what is no obstacle takes no cell";
    EXPECT_FALSE(Taken(7, 0));
    EXPECT_EQ(Cost(3, 1), 0);
    // CellCost also accepts an empty list of entities; open ground then costs 0.
    EXPECT_EQ(AdventureMap::CellCost(*_map->Grid().GetCell(0, 0), {}), 0);
}

TEST_F(MapEntities, TakingAnObstacleAwayLeavesItsCellsToWhatRemains) {
    MapEntity& first = Place(1, "Rock", {{3, 0}, {4, 0}});
    MapEntity& second = Place(2, "Rock", {{4, 0}});
    MapEntity& third = Place(3, "Brush", {{5, 0}});
    Start();

    // The rock taken away shared (4, 0) with the first one, so the crowd's surcharge goes too and
    // the cost is that of a single rock, while the cell stays taken.
    _map->RemoveEntity(second, false, true);
    EXPECT_EQ(Cost(4, 0), 1000);
    EXPECT_TRUE(Taken(4, 0));
    EXPECT_THAT(_map->GetEntities(*_map->Grid().GetCell(4, 0)), ElementsAre(&first));

    // An upgrade on the same spot keeps the cells taken, but the cost is what stands there now.
    Place(4, "Rock", {{3, 0}});
    // With the second argument true, cells stay taken even where the newcomer does not stand: rock
    // 4 covers only (3, 0), yet (4, 0) remains taken at cost 0. Whether a cell is taken and what
    // it costs are therefore separate facts.
    _map->RemoveEntity(first, true, true);
    EXPECT_TRUE(Taken(4, 0));
    EXPECT_EQ(Cost(4, 0), 0);
    EXPECT_EQ(Cost(3, 0), 1000);

    // The brush was alone on (5, 0) and nothing replaces it, so both the flag and the cost are
    // cleared.
    _map->RemoveEntity(third, false, true);
    EXPECT_FALSE(Taken(5, 0));
    EXPECT_EQ(Cost(5, 0), 0);
    EXPECT_EQ(_map->GetEntity(3), nullptr);
}

TEST_F(MapEntities, AnIdIsAddedOnce) {
    Place(1, "Cache", {{3, 0}});
    // The refusal is an exception, and the entity that already holds the id stays registered at
    // its own cell.
    EXPECT_THROW(Place(1, "Cache", {{4, 0}}), InvalidOperationError);
    EXPECT_EQ(_map->GetEntity(1)->AxialPosition(), (AxialPosition{3, 0}));
    // New ids start above the range that FindMapMistakes allows in a map, 1 to 499999, so the two
    // cannot clash.
    EXPECT_EQ(_map->GetNewEntityInstanceId(), 500000);
}

TEST_F(MapEntities, OpeningARegionLargerThanTheCitysMakesAllThatStandsInItReachable) {
    // The wall leaves the city 2 columns of 3 cells, 6 in all, and the far side 5 columns, 15 in
    // all. The wall itself counts as reachable because it borders the city's area; the cache in
    // column 6 does not.
    MapEntity& wall = Wall();
    MapEntity& cache = Place(30, "Cache", {{6, 1}});
    Start();
    EXPECT_TRUE(wall.IsReachable());
    EXPECT_FALSE(cache.IsReachable());
    std::vector<uint8_t> unlocked;
    Heard heard(unlocked);

    // The city's area is the smaller, so it is the one merged away.
    _map->RemoveEntity(wall, false, true);
    // The joined area has to count as the city's whichever side was larger, and the change must
    // also arrive in the entity world as a component.
    EXPECT_TRUE(cache.IsReachable());
    ASSERT_TRUE(Twin(cache).Has<EntityReachabilityChanged>());
    EXPECT_TRUE(Twin(cache).Get<EntityReachabilityChanged>().IsReachable);
    _map->UpdateMap();
    // The far side spans zones 1 and 2. As Heard keeps only the last event, both must come in the
    // same one.
    EXPECT_EQ(unlocked, (std::vector<uint8_t>{1, 2}));
}

TEST_F(MapEntities, AnObstacleOutOfReachFreesItsCellsButOpensNoFog) {
    MapEntity& wall = Wall();
    Start();
    std::vector<uint8_t> unlocked;
    Heard heard(unlocked);
    // With the third argument false the cells are freed and the graph joins both sides, but no
    // low-fog zones are announced. With true, as in the test before, zones 1 and 2 are.
    _map->RemoveEntity(wall, false, false);
    EXPECT_FALSE(Taken(2, 1));
    EXPECT_EQ(_map->Navigation().TryGetNavigationArea(0, 0), _map->Navigation().TryGetNavigationArea(7, 2))
        << "the graph learns of it all the same";
    _map->UpdateMap();
    EXPECT_THAT(unlocked, testing::IsEmpty());
}

TEST_F(MapEntities, FogDecidesWhatShowsAndWhatIsInFog) {
    Wall();
    // This one lies in zone 1 alone; the two after it have one cell in zone 1 and one in zone 2.
    // That separates the rules: one cell clear of high fog makes an ordinary entity visible, one
    // cell still under it keeps the entity blocked, and InFog lasts until every zone it touches is
    // open.
    MapEntity& near = Place(1, "Cache", {{3, 1}});
    MapEntity& hidden = Place(2, "Hidden", {{4, 1}, {6, 1}});
    MapEntity& across = Place(3, "Cache", {{5, 1}, {6, 0}});
    Start();
    EXPECT_EQ(near.Visibility(), EntityVisibility::Invisible) << "under high fog";
    EXPECT_TRUE(_map->IsBlocked(near));
    EXPECT_FALSE(_map->IsInLowFog(near)) << "high fog comes first";
    EXPECT_TRUE(near.InFog());

    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    EXPECT_EQ(near.Visibility(), EntityVisibility::Visible);
    EXPECT_FALSE(_map->IsBlocked(near));
    EXPECT_TRUE(_map->IsInLowFog(near));
    EXPECT_EQ(hidden.Visibility(), EntityVisibility::Invisible) << "hidden while its zone's low fog lasts";
    EXPECT_EQ(across.Visibility(), EntityVisibility::Visible) << "one of its cells is clear";
    EXPECT_TRUE(_map->IsBlocked(across)) << "and one still under high fog";

    // UnlockHighFog takes the id of a high fog, UnlockLowFog a list of low-fog zones. The numbers
    // agree here only because the land puts zone 1 under high fog 1 and zone 2 under high fog 2.
    const uint8_t first[] = {1};
    _map->UnlockLowFog(first, 0);
    _map->UpdateMap();
    EXPECT_FALSE(near.InFog());
    ASSERT_TRUE(Twin(near).Has<EntityFogChanged>());
    EXPECT_FALSE(Twin(near).Get<EntityFogChanged>().InFog);
    // One open zone is enough for it to appear, although its other cell, (6, 1), is still under
    // high fog 2.
    EXPECT_EQ(hidden.Visibility(), EntityVisibility::Visible);
    EXPECT_TRUE(across.InFog()) << "one of its cells is in zone 2";

    _map->UnlockHighFog(2, 0);
    const uint8_t second[] = {2};
    _map->UnlockLowFog(second, 0);
    _map->UpdateMap();
    EXPECT_FALSE(across.InFog()) << "every zone of it is open";
}

TEST_F(MapEntities, WhatTheCitysAreaReachesStaysInFogUntilItsHighFogLifts) {
    // There is no wall here, so the entity is in the city's area from the start. Lifting the high
    // fog is then enough to end InFog, with no call to UnlockLowFog, unlike for what stands behind
    // the wall in the test above.
    MapEntity& near = Place(1, "Cache", {{3, 1}});
    Start();
    EXPECT_TRUE(near.InFog()) << "the high fog still hides it, so it shows no marker";
    // The component is a notice of change, so it is absent while the entity stays in the fog it
    // began in.
    EXPECT_FALSE(Twin(near).Has<EntityFogChanged>());

    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    EXPECT_FALSE(near.InFog());
    ASSERT_TRUE(Twin(near).Has<EntityFogChanged>());
    EXPECT_FALSE(Twin(near).Get<EntityFogChanged>().InFog);
}

TEST_F(MapEntities, ALowFogEntityHidesUntilItsZoneIsOpen) {
    Wall();
    // Its only cell is in zone 2 behind the wall, so both fogs have to be lifted, one after the
    // other, before it shows.
    MapEntity& hidden = Place(1, "Hidden", {{7, 1}});
    Start();
    _map->UnlockHighFog(2, 0);
    _map->UpdateMap();
    EXPECT_EQ(hidden.Visibility(), EntityVisibility::Invisible);
    EXPECT_TRUE(_map->IsInLowFog(hidden));
    const uint8_t zone[] = {2};
    _map->UnlockLowFog(zone, 0);
    _map->UpdateMap();
    EXPECT_EQ(hidden.Visibility(), EntityVisibility::Visible);
    EXPECT_FALSE(_map->IsInLowFog(hidden));
}

TEST_F(MapEntities, TheWayToAnEntityOutOfReachLeadsThroughWhatStandsInIt) {
    MapEntity& wall = Wall();
    MapEntity& brush = Place(21, "Brush", {{4, 1}});
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    test::LogCapture log;

    // The reachable obstacle where the way leaves the open land first, then those after it towards the target.
    const std::pair<bool, Handle<IEntity>> shown = Await(_paths.TryShowPathToEntity(&cache, {}));
    // The first value tells whether there is a way, the second which entity it points at now. Only
    // that entity carries PathTarget, so the brush further along has none yet.
    EXPECT_TRUE(shown.first);
    EXPECT_EQ(shown.second.Get(), &wall);
    EXPECT_TRUE(Twin(wall).Has<PathTarget>());
    ASSERT_TRUE(Twin(wall).Has<LogicTapTarget>());
    EXPECT_FALSE(Twin(wall).Get<LogicTapTarget>().UserInput);
    EXPECT_TRUE(Twin(wall).Has<FocusEntity>());
    EXPECT_FALSE(Twin(brush).Has<PathTarget>());

    // As the wall goes, the brush behind it is next.
    _map->RemoveEntity(wall, false, true);
    // No new call to TryShowPathToEntity is made: the removal alone moves the way on, even though
    // both the brush and the cache are now within the heroes' reach.
    EXPECT_EQ(_paths.PathEntity(), &brush);
    EXPECT_TRUE(Twin(brush).Has<PathTarget>());

    // A tap elsewhere ends the way.
    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::World, nullptr, true});
    EXPECT_EQ(_paths.PathEntity(), nullptr);
    EXPECT_FALSE(Twin(brush).Has<PathTarget>());

    const std::pair<bool, Handle<IEntity>> none = Await(_paths.TryShowPathToEntity(&brush, {}));
    EXPECT_FALSE(none.first) << "heroes reach it now";
}

TEST_F(MapEntities, AWayThatBeginsInFogIsNotShown) {
    Wall();
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    // The brush fills column 4 from edge to edge, so once the wall is gone it is what parts the
    // cache from the city.
    Place(21, "Brush", {{4, 0}, {4, 1}, {4, 2}});
    Start();
    _map->RemoveEntity(*_map->GetEntity(20), false, true);
    const std::pair<bool, Handle<IEntity>> shown = Await(_paths.TryShowPathToEntity(&cache, {}));
    // A way exists, so the first value is true, but there is no entity to point at and nothing
    // gets marked. Callers have to look at both values.
    EXPECT_TRUE(shown.first);
    EXPECT_EQ(shown.second.Get(), nullptr) << "the brush is under high fog";
    EXPECT_FALSE(Twin(*_map->GetEntity(21)).Has<PathTarget>());
}

// A hero's task on the entity shown now moves the way on, through the target itself; a task on anything else does not.
TEST_F(MapEntities, AHerosTaskOnTheEntityShownNowLeadsTheWayOnToTheNext) {
    // No entity is removed in this test: starting a task is enough to move the way on. Entity 31
    // lies beside the way and stands for a task on anything else.
    MapEntity& wall = Wall();
    MapEntity& brush = Place(21, "Brush", {{4, 1}});
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    Place(31, "Cache", {{5, 0}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    ASSERT_EQ(Await(_paths.TryShowPathToEntity(&cache, {})).second.Get(), &wall);

    ASSERT_TRUE(_tasks.StartTask(31));
    EXPECT_EQ(_paths.PathEntity(), &wall);

    ASSERT_TRUE(_tasks.StartTask(20));
    EXPECT_EQ(_paths.PathEntity(), &brush);
    EXPECT_FALSE(Twin(wall).Has<PathTarget>());
    EXPECT_TRUE(Twin(brush).Has<PathTarget>());

    ASSERT_TRUE(_tasks.StartTask(21));
    EXPECT_EQ(_paths.PathEntity(), &cache) << "after the last in the way, the target";
    EXPECT_TRUE(Twin(cache).Has<PathTarget>());

    // Once the target's own task starts there is nothing further to point at, so its marker goes
    // while TargetEntity keeps its value.
    ASSERT_TRUE(_tasks.StartTask(30));
    EXPECT_FALSE(Twin(cache).Has<PathTarget>());
    EXPECT_EQ(_paths.TargetEntity(), &cache) << "the way stays until the target is reached or tapped away from";
}

// A task that the heroes give up ends the way, and one on what they cannot reach has its way shown afresh; a general
// calling off ends the way only when it takes a task of the entity shown now.
TEST_F(MapEntities, ACalledOffTaskEndsTheWayAndAsksAfreshForOneOutOfReach) {
    MapEntity& wall = Wall();
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    Place(31, "Cache", {{5, 0}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&cache, {})).second);
    const std::shared_ptr<IInteractionTask> other = _tasks.StartTask(31);
    ASSERT_TRUE(other);

    // The event has two forms: a null first argument with a list is the general calling off, while
    // a task as first argument is the one given up. This list holds only the task on entity 31,
    // which is not the entity shown.
    GlobalEventManager::Publish(EntitiesTasksCancelEvent(nullptr, std::vector{other}));
    EXPECT_EQ(_paths.PathEntity(), &wall);
    // Built by hand instead of started, because StartTask(20) would itself move the way on from
    // the wall.
    const std::vector<std::shared_ptr<IInteractionTask>> onWall{
        std::make_shared<TasksManager::Task>(TasksManager::TaskType::Default, 20, true)};
    GlobalEventManager::Publish(EntitiesTasksCancelEvent(nullptr, onWall));
    EXPECT_EQ(_paths.PathEntity(), nullptr);
    EXPECT_FALSE(Twin(wall).Has<PathTarget>());

    GlobalEventManager::Publish(EntitiesTasksCancelEvent(other, {}));
    EXPECT_EQ(_paths.PathEntity(), nullptr);
    // The new way is found over the following frames, so nothing is shown until some have been
    // stepped.
    Step(3);
    EXPECT_EQ(_paths.TargetEntity(), _map->GetEntity(31)) << "its way is asked for again";
    EXPECT_EQ(_paths.PathEntity(), &wall);

    // No frame runs between this event, the wall's removal and the next event. By the time frames
    // are stepped entity 31 is within reach, so no way comes up.
    GlobalEventManager::Publish(EntitiesTasksCancelEvent(other, {}));
    EXPECT_EQ(_paths.PathEntity(), nullptr);
    _map->RemoveEntity(wall, false, true);
    GlobalEventManager::Publish(EntitiesTasksCancelEvent(other, {}));
    Step(3);
    EXPECT_EQ(_paths.PathEntity(), nullptr) << "heroes reach it now";
}

// A new way closes the tooltip that was open; an entity the way leaves, and every entity of a way hidden, loses the
// tooltip that stood for the way on it.
TEST_F(MapEntities, TheWaysTooltipsGoWithItAndANewWayClosesTheOpenTooltip) {
    MapEntity& wall = Wall();
    MapEntity& brush = Place(21, "Brush", {{4, 1}});
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    WorldTooltipsController& tooltips = Tooltips();

    // This is an ordinary tooltip, not a permanent one, and it closes although it belongs to the
    // new way's own target.
    OpenTooltip(cache, false);
    ASSERT_TRUE(tooltips.GetActiveTooltip(Handle<ITooltipTarget>(&cache)));
    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&cache, {})).second);
    EXPECT_FALSE(tooltips.GetActiveTooltip(Handle<ITooltipTarget>(&cache)));

    // The test opens these itself, on both entities of the way, to see that moving on takes only
    // the wall's and that the brush keeps its own until the tap.
    OpenTooltip(wall, true);
    OpenTooltip(brush, true);
    ASSERT_TRUE(HasPermanentTooltip(wall));
    ASSERT_TRUE(HasPermanentTooltip(brush));
    _tasks.StartTask(20);
    EXPECT_FALSE(HasPermanentTooltip(wall));
    EXPECT_TRUE(HasPermanentTooltip(brush));

    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::World, nullptr, true});
    EXPECT_EQ(_paths.PathEntity(), nullptr);
    EXPECT_FALSE(HasPermanentTooltip(brush));
}

// With the path finder's debug display on, a found way is marked on the map: a point on each of its cells and a mark on
// each entity in it; the next way takes the place of the last.
TEST_F(MapEntities, TheDebugDisplayMarksTheWayFoundAndOnlyTheLast) {
    Wall();
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    MapEntity& near = Place(31, "Cache", {{3, 1}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    // Markers are made as children of the map's own object and carry the names given in Point.json
    // and Mark.json, so counting children by name counts the markers.
    const auto markers = [&](std::string_view name) {
        return std::ranges::count_if(_map->Owner().Children(),
                                     [&](const auto& child) { return child->Name() == name; });
    };
    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&cache, {})).first);
    EXPECT_EQ(markers("Point"), 0) << "off in normal play";

    PathFinder::DebugPath = true;
    // DebugPath is shared by the whole program, so it has to be put back even when a failed ASSERT
    // leaves the test early.
    const ScopeExit off([] { PathFinder::DebugPath = false; });
    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&cache, {})).first);
    // The cells are (0, 1) to (4, 1). The second cache stands on (3, 1) but is no obstacle, so it
    // neither bends the way nor gets a mark.
    EXPECT_EQ(markers("Point"), 5) << "from the safe cell through the wall to beside the cache";
    EXPECT_EQ(markers("Mark"), 1) << "the wall";
    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&near, {})).first);
    // This way covers (0, 1) to (2, 1). Had the last way's points stayed, the count would be 8.
    EXPECT_EQ(markers("Point"), 3) << "to the wall's cell beside it";
    EXPECT_EQ(markers("Mark"), 1);
}

// A target that asks for it has the wind blow from the way's first entity towards it; others show no wind.
TEST_F(MapEntities, AWayToATargetThatAsksForItShowsTheWindTowardsIt) {
    MapEntity& wall = Wall();
    MapEntity& beacon = Place(30, "Beacon", {{5, 1}});
    MapEntity& cache = Place(31, "Cache", {{5, 2}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();

    // This way also starts at the wall, but its target's config has no PathTargetShowEffect: the
    // target decides on the wind, not the entity that would show it.
    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&cache, {})).first);
    EXPECT_FALSE(Twin(wall).Has<PlayVfxEffect>());

    ASSERT_TRUE(Await(_paths.TryShowPathToEntity(&beacon, {})).first);
    ASSERT_EQ(_paths.PathEntity(), &wall);
    ASSERT_TRUE(Twin(wall).Has<PlayVfxEffect>());
    const PlayVfxEffect& wind = Twin(wall).Get<PlayVfxEffect>();
    EXPECT_EQ(wind.EffectType, VfxEffectType::Wind);
    // The wall stands in column 2 and the beacon in column 5, so x is positive; both are at height
    // 0, so y is 0.
    EXPECT_GT(wind.Direction.x, 0) << "towards the beacon, east of the wall";
    EXPECT_EQ(wind.Direction.y, 0);
}

// A scene left before the land is released takes the way's entities with it; hiding the way then touches none of them.
TEST_F(MapEntities, AWayWhoseEntitiesTheSceneDestroyedIsHiddenWithoutThem) {
    Wall();
    MapEntity& cache = Place(30, "Cache", {{5, 1}});
    Start();
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    const std::pair<bool, Handle<IEntity>> shown = Await(_paths.TryShowPathToEntity(&cache, {}));
    ASSERT_TRUE(shown.second);

    // After this PathEntity and TargetEntity have to answer null instead of handing out a
    // destroyed entity.
    _map->Owner().DestroyNow();
    Step();
    EXPECT_EQ(_paths.PathEntity(), nullptr);
    EXPECT_EQ(_paths.TargetEntity(), nullptr);
    // Dispose runs here and again in the fixture's destructor, so it has to bear a second call.
    // The tap after it is published to a controller that is already disposed.
    _paths.Dispose();
    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::World, nullptr, true});
}

} // namespace
} // namespace ember::adventure
