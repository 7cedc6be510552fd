/*
 * Checks which map entity a search for an item picks and which others are shown around it. Place()
 * enters an entity in the tag index, the stub map and _entities, whose order of placement the
 * tests use as index; SearchManager reaches the first two through the context. The choice goes by
 * group before distance: reachable sources, then those outside low fog, then those in it, while
 * what high fog holds is left out. The last tests cover advisor steps and an event without a
 * price.
 */
#include "adventure/ui/search/SearchManager.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "advisor/AdvisorManager.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <set>

namespace ember::adventure {
namespace {

using session::ItemId;

// A map of the entities placed on it, which knows which of them stand partly under high fog or in low fog.
class SourcesMap final : public IAdventureMap {
public:
    // Members that return a reference have no empty answer to give, so they throw and fail a test
    // that comes to use them. The entity lookups answer with nothing, which leaves Entities() and
    // the tag index as ways to a source.
    SceneObject& MapObject() const override { throw std::logic_error("unused"); }
    MapGrid& Grid() const override { throw std::logic_error("unused"); }
    std::span<const EntityMapState> EntitiesData() const override { return {}; }
    std::vector<IEntity*> Entities() const override { return entities; }
    NavigationGraph& Navigation() const override { throw std::logic_error("unused"); }
    std::span<const AxialPosition> SafeAreaPositions() const override { return {}; }
    IEntity* GetEntity(int) const override { return nullptr; }
    std::span<IEntity* const> GetEntities(const GridCell&) const override { return {}; }
    std::vector<IEntity*> GetEntities(const EntityPredicate&) const override { return {}; }
    void UnlockHighFog(uint8_t, float) override {}
    void UnlockLowFog(std::span<const uint8_t>, float) override {}
    bool IsBlocked(const IEntity& entity) const override { return blocked.contains(&entity); }
    bool IsInLowFog(const IEntity& entity) const override { return lowFog.contains(&entity); }
    bool IsLowFogUnlocked(uint8_t) const override { return true; }
    bool IsHighFogUnlocked(uint8_t) const override { return true; }
    AxialPosition GetLowFogZoneCenter(uint8_t) const override { return {}; }
    int GetNewEntityInstanceId() override { return 0; }
    bool FogViewVisible() const override { return true; }
    void SetFogViewVisible(bool) override {}
    bool VfxEnable() const override { return false; }
    void SetVfxEnable(bool) override {}

    std::vector<IEntity*> entities;
    std::set<const IEntity*> blocked;
    std::set<const IEntity*> lowFog;
};

// Caches of energy on the map: sure ones, and some that drop it only now and then.
class SearchManagerTest : public test::EngineTest {
protected:
    // Cache and Maybe differ only in probability, 1 against 0.5, so a test that tells them apart
    // tests that alone. Untagged has no tags, so the tag index cannot lead to it.
    SearchManagerTest() {
        AddContent("Entities/Cache.json", R"({"$type": "EntityConfig", "tags": ["TAG_cache"], "components": [
            {"$type": "InteractionReward", "loot": [
                {"reward": {"$type": "RewardItem", "itemId": "Energy", "count": 2}, "probability": 1}]}]})");
        AddContent("Entities/Maybe.json", R"({"$type": "EntityConfig", "tags": ["TAG_cache"], "components": [
            {"$type": "InteractionReward", "loot": [
                {"reward": {"$type": "RewardItem", "itemId": "Energy", "count": 2}, "probability": 0.5}]}]})");
        AddContent("Entities/Untagged.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "InteractionReward", "loot": [
                {"reward": {"$type": "RewardItem", "itemId": "Gem", "count": 1}, "probability": 1}]}]})");
        _fixture.context->SetMapEntitiesTags(&_tags);
        _fixture.context->SetEntityConfigRepository(&_repository);
        _fixture.context->SetMap(&_map);
    }
    ~SearchManagerTest() override {
        _search.Dispose();
        // _map is destroyed before _fixture, being declared after it, so the context lets go of it
        // here while both still stand.
        _fixture.context->SetMap(nullptr);
    }

    // With reachable and inFog both false an entity falls in the middle group, out of reach but
    // clear of fog.
    MapEntity& Place(Vec3 position, bool reachable, bool inFog = false, std::string config = "Entities/Cache") {
        const Handle<MapEntity> entity = SceneObject::Create("Cache")->AddComponent<MapEntity>();
        entity->Initialize(*_fixture.context, Await(_repository.LoadConfigAsync(config)), {});
        entity->SetInstanceId(int(_entities.size()) + 1);
        entity->SetWorldPosition(position);
        entity->SetIsReachable(reachable);
        if (inFog)
            _map.lowFog.insert(entity.Get());
        entity->SetVisibility(EntityVisibility::Visible, true);
        _tags.Register(*entity);
        _map.entities.push_back(entity.Get());
        _entities.push_back(entity);
        return *entity;
    }

    ContextFixture _fixture;
    SourcesMap _map;
    TagsController _tags;
    EntityConfigRepository _repository;
    // Built from _fixture.context, so it must be declared after _fixture. The constructor's body
    // sets tags, repository and map only later, so the manager has to take them from the context
    // when it searches.
    SearchManager _search{*_fixture.context};
    std::vector<Handle<MapEntity>> _entities;
};

TEST_F(SearchManagerTest, AReachableSourceWinsHoweverFarThenOneOutsideTheFog) {
    MapEntity& maybe = Place({1, 0, 0}, true, false, "Entities/Maybe");
    MapEntity& fogged = Place({2, 0, 0}, false, true);
    EXPECT_EQ(_search.FindEntity(ItemId::Energy, Vec3(0)), &fogged) << "a chance of a drop is no source";
    MapEntity& clear = Place({40, 0, 0}, false);
    EXPECT_EQ(_search.FindEntity(ItemId::Energy, Vec3(0)), &clear) << "out of the fog beats nearer in it";
    MapEntity& far = Place({50, 0, 0}, true);
    Place({5, 0, 0}, false);
    EXPECT_EQ(_search.FindEntity(ItemId::Energy, Vec3(0)), &far);
    EXPECT_EQ(_search.FindEntity(ItemId::Gem, Vec3(0)), nullptr);
    MapEntity& untagged = Place({60, 0, 0}, true, false, "Entities/Untagged");
    EXPECT_EQ(_search.FindEntity(ItemId::Gem, Vec3(0)), &untagged) << "a source need carry no tag";
    // A price of 0 still names its item: the sure cache passes the filter and the half-chance one
    // does not.
    EXPECT_TRUE(SearchManager::EntitiesFilterByResource(
        far, city::CityItemPrice(std::make_shared<session::Price>(ItemId::Energy, 0))));
    EXPECT_FALSE(SearchManager::EntitiesFilterByResource(
        maybe, city::CityItemPrice(std::make_shared<session::Price>(ItemId::Energy, 0))));
}

TEST_F(SearchManagerTest, AroundTheNearestAreTheTenNearestOfItsGroupWithinTheRadius) {
    Place({100, 0, 0}, true);
    for (int index = 0; index < 15; ++index)
        Place({100 + float(index + 1), 0, 0}, true);
    Place({120, 0, 0}, true);
    Place({105, 0, 0}, false);
    const city::CityItemPrice energy(std::make_shared<session::Price>(ItemId::Energy, 0));
    // Searching from 90, the nearest is at 100 and the ten are those at 101 to 110. The radius of
    // 20 counts from that first one, not from the searcher: 110 lies 20 from 90, yet only 10 from
    // 100. Those at 111 to 115 are in range but over the limit of ten, and the unreachable one at
    // 105 gives way to reachable ones farther off.
    const auto [first, around] = _search.FindResourceInEntitiesWithAround(energy, {90, 0, 0});
    ASSERT_EQ(first, _entities[0].Get());
    ASSERT_EQ(around.size(), 10u);
    for (size_t index = 0; index < around.size(); ++index)
        EXPECT_EQ(around[index], _entities[index + 1].Get()) << index;

    // Exactly at the radius is outside it; an unreachable one joins only a list with room.
    for (const auto& entity : _entities)
        _tags.Unregister(*entity);
    // With the list empty, Place() starts again at id 1 and _entities[0] is the next entity
    // placed. The loop above needs the handles, so it has to come first.
    _entities.clear();
    _map.entities.clear();
    Place({0, 0, 0}, true);
    Place({20, 0, 0}, true);
    Place({0, 0, 19}, false);
    const auto [nearest, others] = _search.FindResourceInEntitiesWithAround(energy, Vec3(0));
    EXPECT_EQ(nearest, _entities[0].Get());
    // The one at 20 is not below the radius and drops out; the one at 19 is, and joins though
    // unreachable, since the list has places left.
    EXPECT_THAT(others, testing::ElementsAre(_entities[2].Get()));
}

TEST_F(SearchManagerTest, OneThatHighFogStillHoldsIsPassedOverHoweverNear) {
    MapEntity& held = Place({1, 0, 0}, true);
    // The weakest kind of source, out of reach and in low fog, still beats a reachable one that is
    // blocked.
    MapEntity& free = Place({30, 0, 0}, false, true);
    _map.blocked.insert(&held);
    EXPECT_EQ(_search.FindEntity(ItemId::Energy, Vec3(0)), &free);
    const city::CityItemPrice energy(std::make_shared<session::Price>(ItemId::Energy, 0));
    const auto [first, around] = _search.FindResourceInEntitiesWithAround(energy, Vec3(0));
    EXPECT_EQ(first, &free);
    EXPECT_TRUE(around.empty()) << "nor does it light up beside another";
    _map.blocked.insert(&free);
    EXPECT_EQ(_search.FindEntity(ItemId::Energy, Vec3(0)), nullptr) << "so the search says it found nothing";
}

// A maker found in the city is shown by two steps of the advisor, whatever its state: its window opened, then its
// production lit up. Nothing follows them.
TEST_F(SearchManagerTest, AMakerIsShownByItsWindowAndThenItsProduction) {
    const advisor::AdvisorSequence steps = _search.GetHighlightBuildingProductionAdvisors(nullptr);
    ASSERT_EQ(steps.size(), 2u);
    // The sequence holds callables, and an action is made only when its entry is called; no
    // building is needed for that, as the null above shows.
    const std::shared_ptr<advisor::AdvisorActionBase> focus = steps[0]();
    const std::shared_ptr<advisor::AdvisorActionBase> production = steps[1]();
    ASSERT_TRUE(focus && production);
    // typeid on a reference to the base gives the type of the object itself; on the shared_ptr it
    // would give only the pointer's.
    const advisor::AdvisorActionBase& first = *focus;
    const advisor::AdvisorActionBase& second = *production;
    EXPECT_EQ(typeid(first), typeid(advisor::AdvisorFocusBuilding));
    EXPECT_EQ(typeid(second), typeid(advisor::AdvisorHighlightBuildingProduction));
}

// A request whose publisher left its price empty asks for nothing: no search starts, and none reads the price.
TEST_F(SearchManagerTest, ARequestWithoutAPriceIsIgnored) {
    // A cache within reach makes sure that an empty map is not why no search runs.
    Place({1, 0, 0}, true);
    GlobalEventManager::Publish(SearchResourceEvent{nullptr, SearchReason::Building, Vec3(0)});
    EXPECT_FALSE(_search.IsSearching());
}

} // namespace
} // namespace ember::adventure
