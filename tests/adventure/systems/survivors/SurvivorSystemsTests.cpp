/*
 * Follows survivors from their first appearance to the moment a hero comes for them, with the
 * whole order of systems running. Fog and reach hold back their marker, and a lack of room in the
 * city stops them both before a hero is sent and after he has arrived.
 */
#include "adventure/systems/survivors/SurvivorSystems.h"

#include "adventure/systems/AdventureWorldFixture.h"

#include <gtest/gtest.h>

namespace ember::adventure {
namespace {

class Survivors : public test::AdventureWorld {
protected:
    Survivors() {
        Start(AdventureSystemsOrder());
        Frame();
    }

    // The number of items is the number of people; the items themselves stay default.
    static AdventureSurvivor Family(int people) {
        AdventureSurvivor survivor;
        survivor.Items.resize(size_t(people));
        return survivor;
    }
};

TEST_F(Survivors, WaitForTheirFogAndTheirReachBeforeTheyAskForAMarker) {
    Entity& open = Place(1, {1, 1}, true, Family(1), HeroesRequirement());
    Entity& fogged = Place(2, {3, 1}, true);
    MapEntityOf(2).SetInFog(true);
    // Added only after the fog is set, so the systems first meet this survivor already fogged.
    fogged.Add(Family(1));
    Entity& away = Place(3, {5, 1}, false, Family(2));
    _ecs->Update();
    EXPECT_TRUE(open.Has<SurvivorBrain>());
    EXPECT_TRUE(open.Has<ShowMarker>());
    EXPECT_TRUE(fogged.Has<EntityWaitFogUnlock>());
    EXPECT_FALSE(fogged.Has<ShowMarker>());
    EXPECT_TRUE(away.Has<EntityWaitReachable>());

    // Its fog lifts.
    fogged.Remove<EntityWaitFogUnlock>();
    MapEntityOf(2).SetInFog(false);
    fogged.Add<EntityFogUnlocked>();
    _ecs->Update();
    EXPECT_TRUE(fogged.Has<ShowMarker>());
}

TEST_F(Survivors, AreNotFetchedWhileTheCityHasNoRoomForThemAll) {
    // The fixture runs no city: there is no room at all.
    Entity& survivor = Place(1, {1, 1}, true, Family(2), HeroesRequirement());
    _ecs->Update();
    survivor.Add<InteractionRequest>();
    _ecs->Update();
    EXPECT_FALSE(_tasks->AnyTasks()) << "no hero is sent";
    EXPECT_FALSE(survivor.Has<LogicInteractionRequest>());
}

TEST_F(Survivors, StayOnTheMapWithTheirPeopleWhenTheCityFilledWhileTheHeroWasOnTheWay) {
    Entity& survivor = Place(1, {1, 1}, true, Family(3), HeroesRequirement());
    _ecs->Update();
    const std::shared_ptr<IInteractionTask> task = _tasks->StartTask(1);
    // Together with the started task, this is the state in which a hero has just finished his work
    // at the survivor.
    survivor.Add<Busy>();
    survivor.Add<InteractionVerified>();
    _ecs->Update();
    EXPECT_FALSE(survivor.Has<AdventureSurvivorApplied>());
    EXPECT_FALSE(survivor.Has<Busy>()) << "free for another attempt";
    EXPECT_TRUE(std::static_pointer_cast<TasksManager::Task>(task)->Completed()) << "the hero is let go";
    // The family is still on the map, so a later attempt finds it.
    EXPECT_TRUE(GetWorld().TryGetEntity(1));
}

} // namespace
} // namespace ember::adventure
