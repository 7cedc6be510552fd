/*
 * Loads entity configurations from JSON written by the tests and checks what is built on them: the
 * runtime configuration with one component of each class, the repository that keeps it by key, and
 * the cost worked out by EntityUtils. That cost follows upgrades through the repository, so a
 * target counts only if it was loaded earlier. The remaining tests need no content: they check
 * which markers block an interaction, how entities are sorted by distance, and when a hero is
 * busy.
 */
#include "adventure/entities/EntityConfigRepository.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/heroes/HeroComponents.h"
#include "engine/assets/AssetCatalogue.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string Energy(int count) {
    return R"({"$type": "CityItemPrice", "price": {"$type": "Price", "itemId": "Energy", "count": )" +
           std::to_string(count) + "}}";
}

class EntityConfigTest : public test::EngineTest {
protected:
    // components is a bare list of JSON objects, as the brackets are added here, while tags must
    // bring its own brackets.
    void AddEntity(const std::string& name, const std::string& components, const std::string& tags = "[]") {
        AddContent("Entities/" + name + ".json",
                   R"({"$type": "EntityConfig", "tags": )" + tags + R"(, "components": [)" + components + "]}");
    }

    // Runs the load to its end, after which the repository also keeps the result by its key.
    std::shared_ptr<EntityRuntimeConfig> Load(const std::string& name) {
        return Await(_repository.LoadConfigAsync("Entities/" + name));
    }

    EntityConfigRepository _repository;
};

TEST_F(EntityConfigTest, ARuntimeConfigurationKeepsTheFirstOfEachClassAndItsTags) {
    AddEntity("Rock", R"({"$type": "IsObstacle"}, {"$type": "LocalizationKey", "id": "rock"},
                         {"$type": "LocalizationKey", "id": "stone"}, {"$type": "EntityViewReference",
                          "reference": "Entities/Rock"})",
              R"(["TAG_rock", "TAG_start_metal"])");
    const auto rock = Load("Rock");
    EXPECT_THAT(_log.TakeErrors(),
                ElementsAre(HasSubstr("Component 'LocalizationKey' duplicate in config 'Entities/Rock[Rock]' found!")));
    // "rock" comes before "stone" in the file, so it stays and the second is reported and dropped.
    EXPECT_EQ(rock->GetComponent<LocalizationKey>().Id, "rock");
    EXPECT_TRUE(rock->HasComponent<IsObstacle>());
    EXPECT_EQ(rock->TryGetComponent<IsDecor>(), nullptr);
    EXPECT_THROW(rock->GetComponent<IsDecor>(), KeyNotFoundError);
    EXPECT_THAT(rock->Tags(), ElementsAre("TAG_rock", "TAG_start_metal"));
    EXPECT_EQ(rock->ViewReference.Key(), "Entities/Rock");
    EXPECT_EQ(rock->Name, "Rock");

    // Kept by its key: a second load gives the same one without waiting.
    const auto again = _repository.LoadConfigAsync("Entities/Rock");
    EXPECT_FALSE(again.IsPending());
    EXPECT_EQ(again.Result(), rock);
    EXPECT_EQ(_repository.TryGet("Entities/Rock"), rock);
    // A blank key gives null, just as an unknown one does.
    EXPECT_EQ(_repository.TryGet("  "), nullptr);
    _repository.Dispose();
    EXPECT_EQ(_repository.TryGet("Entities/Rock"), nullptr);
}

TEST_F(EntityConfigTest, AMistakeInAConfigurationIsAnErrorAndKeepsNothing) {
    // "duraton" matches no field of InteractionTime. The load fails instead of ignoring it, and
    // the key stays free of a half-read configuration.
    AddEntity("Wrong", R"({"$type": "InteractionTime", "duraton": 5})");
    // A class name is looked up among the registered types, never taken as a path.
    AddEntity("Unknown", R"({"$type": "../Cities/City"})");
    EXPECT_THROW(Load("Wrong"), ContentError);
    EXPECT_EQ(_repository.TryGet("Entities/Wrong"), nullptr);
    EXPECT_THROW(Load("Unknown"), ContentError);
}

TEST_F(EntityConfigTest, TheCostOfAnEntityFollowsItsPriceRewardAndUpgrades) {
    AddEntity("Cheap", R"({"$type": "InteractionCost", "prices": []})");
    AddEntity("Priced", R"({"$type": "InteractionCost", "prices": [)" + Energy(7) + ", " + Energy(3) + "]}");
    AddEntity("Decor", R"({"$type": "IsDecor"}, {"$type": "InteractionCost"})");
    AddEntity("Spawner", R"({"$type": "IsSpawner"})");
    AddEntity("Rewarding", R"({"$type": "InteractionReward"})");
    AddEntity("Plain", "");
    AddEntity("IntoReward", R"({"$type": "Upgradable", "nextEntity": "Entities/Rewarding"})");
    AddEntity("IntoDecor", R"({"$type": "Upgradable", "nextEntity": "Entities/Decor"})");
    AddEntity("Unloaded", R"({"$type": "InteractionReward"})");
    AddEntity("IntoUnloaded", R"({"$type": "Upgradable", "nextEntity": "Entities/Unloaded"})");
    AddEntity("Ring1", R"({"$type": "Upgradable", "nextEntity": "Entities/Ring2"})");
    AddEntity("Ring2", R"({"$type": "InteractionReward"}, {"$type": "Upgradable", "nextEntity": "Entities/Ring1"})");

    // Loads the targets of the upgrades beforehand. "Unloaded" is left out on purpose, as loading
    // an entity does not bring in the one it upgrades to.
    for (const char* name : {"Rewarding", "Decor", "Ring1", "Ring2"})
        Load(name);
    // Cheap shows a base of 50 for an interaction cost. Priced gives 50 + 7 = 57, so its two
    // prices are not summed. Decor stays at -1 despite its interaction cost. IntoReward is Plain's
    // 1000 plus the 1 of its target, while a target that costs -1 or is not loaded adds nothing.
    // Ring1 gives 1000, Ring2 adds 1, and Ring1 is met once more for another 1000 before the chain
    // stops at 2001.
    const struct {
        const char* name;
        int cost;
    } cases[] = {
        {"Cheap", 50},
        {"Priced", 57},
        {"Decor", -1},
        {"Spawner", -1},
        {"Rewarding", 1},
        {"Plain", 1000},
        {"IntoReward", 1001},
        {"IntoDecor", 1000},
        {"IntoUnloaded", 1000},
        // A chain that comes back to itself ends.
        {"Ring1", 1000 + 1 + 1000},
    };
    for (const auto& [name, cost] : cases)
        EXPECT_EQ(EntityUtils::CalculateCost(*Load(name), _repository), cost) << name;
}

TEST_F(EntityConfigTest, OnlyAFreeTwinMayBeginAnInteraction) {
    World world;
    Entity& entity = world.CreateEntity();
    EXPECT_TRUE(EntityUtils::CanInteract(entity));
    // Tries one marker at a time and removes it again, so each check starts from a free entity and
    // a true result is due to that marker alone.
    const auto blocks = [&]<class Marker>(Marker marker) {
        entity.Add(std::move(marker));
        const bool free = EntityUtils::CanInteract(entity);
        entity.Remove<Marker>();
        return !free;
    };
    EXPECT_TRUE(blocks(Removed()));
    // Carries no hero, yet blocks: having the component is enough.
    EXPECT_TRUE(blocks(HeroInteraction(nullptr)));
    EXPECT_TRUE(blocks(WaitHero()));
    EXPECT_TRUE(blocks(Busy()));
    EXPECT_TRUE(blocks(ToDelete()));
    EXPECT_TRUE(blocks(InProcess()));
    EXPECT_FALSE(blocks(TapTarget()));
}

// Stands where it is told; gone when told so.
struct Standing {
    // An infinite position gives an infinite distance, which puts the gone behind anything that
    // still stands.
    Vec3 WorldPosition() const { return gone ? Vec3(std::numeric_limits<float>::infinity()) : position; }
    Vec3 position;
    bool gone = false;
};

TEST(EntityUtils, SortingByDistanceIsStableAndPutsTheGoneLast) {
    // near and tie are both at distance 1, so they must keep their given order, with near listed
    // twice. gone is stored at the origin and would come first if its stored position were used.
    Standing far{{5, 0, 0}}, near{{1, 0, 0}}, tie{{0, 0, -1}}, gone{{0, 0, 0}, true};
    std::vector<Standing*> entities{&far, &gone, &near, &tie, &near};
    EntityUtils::SortByDistanceToWorldPosition(entities, Vec3(0));
    EXPECT_THAT(entities, ElementsAre(&near, &tie, &near, &far, &gone));

    std::vector<Standing*> unsorted{&far, &near};
    // With false the list keeps its order; sorting would have put near first.
    EntityUtils::SortByClosestToCamera(unsorted, Vec3(0), false);
    EXPECT_THAT(unsorted, ElementsAre(&far, &near));
}

TEST(HeroBrain, IsBusyWithATaskOrAboveIdle) {
    HeroBrain brain;
    EXPECT_FALSE(brain.IsBusy());
    // No task is given, so the state alone makes the brain busy.
    for (const HeroState state : {HeroState::Work, HeroState::ReturnToCity}) {
        brain.State = state;
        EXPECT_TRUE(brain.IsBusy());
    }
    brain.State = HeroState::Idle;
    EXPECT_FALSE(brain.IsBusy());
}

} // namespace
} // namespace ember::adventure
