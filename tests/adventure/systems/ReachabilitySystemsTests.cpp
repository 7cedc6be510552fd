/*
 * Checks that a change of reach or fog is passed on just to the entities that wait for it, and
 * that a twin's rotation reaches its map entity. The tests put change components on the twins and
 * run a pass; the systems answer with global events, gathered here by instance id, and with
 * one-frame components that are gone once the pass ends. A probe reads those before the clean-up.
 */
#include "adventure/AdventureEvents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/systems/SystemsFixture.h"
#include "engine/FrameTime.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using testing::ElementsAre;

class ReachabilitySystemsTest : public SystemsTest,
                                public ISubscriber<EntityBecomeReachableEvent, EntityFogUnlockedEvent> {
protected:
    ReachabilitySystemsTest() {
        Configure("Rock", R"([{"$type": "IsObstacle"}, {"$type": "EntityReachableTarget"}])");
        Start();
        GlobalEventManager::Subscribe(*this);
    }
    ~ReachabilitySystemsTest() override { GlobalEventManager::Unsubscribe(*this); }

    void OnEvent(const EntityBecomeReachableEvent& event) override { reached.push_back(event.Entity->InstanceId()); }
    void OnEvent(const EntityFogUnlockedEvent& event) override { thawed.push_back(event.Entity->InstanceId()); }

    std::vector<int> reached;
    std::vector<int> thawed;
};

TEST_F(ReachabilitySystemsTest, OnlyWaitingEntitiesSayTheyCanBeReachedOrSeen) {
    // The two placed out of reach start out waiting for it; the third, already reachable, has
    // nothing to wait for.
    Place(1, "Rock", false);
    Place(2, "Rock", false);
    Place(3, "Rock", true);
    for (const int id : {1, 2, 3})
        Twin(id).Add(EntityReachabilityChanged(true));
    // The fog wait is put on by hand, and on the first alone, so one fog change finds a listener
    // and the other does not.
    Twin(1).Add<EntityWaitFogUnlock>();
    Twin(1).Add(EntityFogChanged(false));
    Twin(3).Add(EntityFogChanged(false));
    std::vector<int> signalled;
    _probe = [&](World& world) {
        for (const auto& [id, entity] : world.Entities())
            if (entity->Has<EntityBecomeReachable>())
                signalled.push_back(id);
    };
    Frame();

    // The two that waited are signalled once each, with their own entity; the third hears nothing.
    EXPECT_THAT(reached, ElementsAre(1, 2));
    EXPECT_THAT(signalled, ElementsAre(1, 2));
    EXPECT_THAT(thawed, ElementsAre(1));
    for (const int id : {1, 2, 3}) {
        EXPECT_FALSE(Twin(id).Has<EntityWaitReachable>());
        EXPECT_FALSE(Twin(id).Has<EntityReachabilityChanged>());
        EXPECT_FALSE(Twin(id).Has<EntityBecomeReachable>());
    }
    EXPECT_FALSE(Twin(1).Has<EntityWaitFogUnlock>());
    EXPECT_FALSE(Twin(1).Has<EntityFogUnlocked>());
    // A fog change that nobody waited for stays.
    EXPECT_TRUE(Twin(3).Has<EntityFogChanged>());

    // A second pass raises nothing new, for the changes and the waits were used up by the first.
    Frame();
    EXPECT_THAT(reached, ElementsAre(1, 2));
}

TEST_F(ReachabilitySystemsTest, AnEntityOnItsWayOutIsNotSignalled) {
    Place(1, "Rock", false);
    Twin(1).Add<Removed>();
    Twin(1).Add(EntityReachabilityChanged(true));
    Frame();
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(Twin(1).Has<EntityWaitReachable>());
    // The change is used up even so, while the wait stays unanswered.
    EXPECT_FALSE(Twin(1).Has<EntityReachabilityChanged>());
}

TEST_F(ReachabilitySystemsTest, AnEntityTurnsTowardsItsRotationOnlyWhenItHasOne) {
    MapEntity& rock = Place(1, "Rock");
    rock.SetRotationY(0);
    // No rotation is set here: the component alone must not turn the rock.
    Twin(1).Add<EntityRotation>();
    Frame();
    EXPECT_NEAR(rock.RotationY(), 0, 1e-3);

    EntityRotation turn;
    turn.Rotation = AngleAxis(90, Axis::Up);
    Twin(1).Add(turn);
    Step();
    Frame();
    EXPECT_NEAR(rock.RotationY(), 90, 1e-2);
}

} // namespace
} // namespace ember::adventure::test
