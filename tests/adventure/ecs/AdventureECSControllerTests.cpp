/*
 * Drives an AdventureECSController through its life: an order of system factories goes in, map
 * entities get twins in its world, and frames run between Start and Stop until Dispose. The small
 * systems here react to TapTarget and leave notes in file-wide lists, because the controller owns
 * the systems and the tests hold no pointer to them. Tests call Initialize before Start, and Start
 * before they expect an Update to run anything. The last test looks only at the production order
 * of systems.
 */
#include "adventure/ecs/AdventureECSController.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureEvents.h"
#include "adventure/ecs/AdventureSystems.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/processes/EntityProcessController.h"
#include "adventure/systems/reachability/ReachabilitySystems.h"
#include "engine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <set>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the TapNoter instances of a test. The fixture's constructor empties it, so notes do
// not leak from one test into the next.
std::vector<std::string> passes;

// Notes each tapped entity that it sees, under its name, and whether it was given the adventure.
template <char Name>
class TapNoter final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override { return &world.CreateFilter<TapTarget>(); }
    void Execute(Entity& entity) override {
        // System B seeing entity 0 writes "B0". Without a context it would write "B0?", so the
        // exact matches in the tests also prove that the context was set.
        passes.push_back(std::string(1, Name) + std::to_string(entity.Id()) + (_context ? "" : "?"));
    }
};

// Opens the way to every waiting entity when a tapped one goes, as the map does mid-frame when an obstacle is removed.
class WayOpener final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override { return &world.CreateFilter<TapTarget>(); }
    void Execute(Entity& entity) override {
        // 31 and 32 are the ids the tests give their scouts.
        for (Entity* twin : {_world->TryGetEntity(31), _world->TryGetEntity(32)})
            if (twin)
                twin->Add(EntityReachabilityChanged(true));
        // With the tap gone the entity leaves this filter, so a second frame does not open the way
        // again.
        entity.Remove<TapTarget>();
    }

public:
    // The factory must set this before the first pass, since Execute uses it unchecked.
    World* _world = nullptr;
};

// Waits on each tapped entity until the adventure ends, and notes whether the entity was still there then.
class Waiter final : public BaseReactiveSystem {
public:
    // Static so that a test can read it without the instance. It outlives a test, so whoever reads
    // it clears it first.
    static inline std::vector<bool> twinsAtTheEnd;

private:
    Filter* GetFilter(World& world) override { return &world.CreateFilter<TapTarget>(); }
    void Execute(Entity& entity) override { WaitAsync(&entity, GetCancellationToken()).Forget(); }
    // Takes a handle, not a reference: the entity may be deleted while the routine sleeps, and the
    // handle then turns false instead of dangling.
    static Task<> WaitAsync(Handle<Entity> twin, CancellationToken token) {
        // Swallows the cancellation so that the note below is still written when the token ends
        // the delay early.
        try {
            co_await Delay(1000, token);
        } catch (const CancelledError&) {
        }
        twinsAtTheEnd.push_back(bool(twin));
    }
};

// Its address fits the factory slot of an AdventureSystemEntry, so an order lists ways to make
// systems rather than finished ones.
template <class System>
std::unique_ptr<BaseAdventureSystem> Make() {
    return std::make_unique<System>();
}

class AdventureECSControllerTest : public test::EngineTest {
protected:
    AdventureECSControllerTest() {
        passes.clear();
        // The configured name "scout" is there to be overridden: Scout() places its entities with
        // the name "placed".
        AddContent("Entities/Scout.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "InvisibleInLowFog"}, {"$type": "LocalizationKey", "id": "scout"}]})");
        _context.SetEntityProcessController(&_processes);
        _context.SetEntityConfigRepository(&_repository);
        _context.SetProcessManager(&_manager);
        _processes.Initialize();
    }

    // A scout placed with its own name and a wait for heroes, reachable or not.
    MapEntity& Scout(int id, bool reachable) {
        auto key = std::make_shared<LocalizationKey>();
        key->Id = "placed";
        EntityMapState state;
        state.InstanceId = id;
        state.Components = {std::make_shared<EntityReachableTarget>(), key};
        Handle<MapEntity> entity = SceneObject::Create("Scout")->AddComponent<MapEntity>();
        entity->SetInstanceId(id);
        entity->Initialize(_context, Await(_repository.LoadConfigAsync("Entities/Scout")), state);
        // Set before the entity reaches the controller, because adding it decides from this
        // whether the twin has to wait for heroes.
        entity->SetIsReachable(reachable);
        return *entity;
    }

    // The order of these members matters. _context refers into _fixture, and the controller and
    // the process controller are built from it; destruction runs backwards, so both go before the
    // repository, the process manager and the context.
    ContextFixture _fixture;
    AdventureContext& _context = *_fixture.context;
    EntityConfigRepository _repository;
    ProcessManager _manager;
    AdventureECSController _controller{_context};
    EntityProcessController _processes{_context};
};

TEST_F(AdventureECSControllerTest, RunsTheSystemsThatExistInTheirOrderOnlyWhileStarted) {
    // B stands before A to show that the list decides the order, not the name. "Later" has no
    // factory and is passed over, so one tap gives just "B0", "A0".
    const AdventureSystemEntry order[] = {{"B", &Make<TapNoter<'B'>>}, {"Later", nullptr}, {"A", &Make<TapNoter<'A'>>}};
    _controller.Initialize(order);
    const std::shared_ptr<IComponent> tap = std::make_shared<TapTarget>(true);
    Entity& twin = _controller.CreateEntity({&tap, 1});

    // A tap before the start waits for the first started frame, which clears it.
    _controller.Update();
    EXPECT_THAT(passes, IsEmpty());
    EXPECT_TRUE(twin.Has<TapTarget>());
    _controller.Start();
    _controller.Update();
    EXPECT_THAT(passes, ElementsAre("B0", "A0"));
    EXPECT_FALSE(twin.Has<TapTarget>());

    _controller.Stop();
    twin.Add(TapTarget(true));
    _controller.Update();
    // Still the two notes from the started frame: the new tap is not seen after Stop.
    EXPECT_EQ(passes.size(), 2u);

    // Entities can be made and deleted while the controller is stopped. The first root gets -1,
    // apart from the ordinary ids that count up from 0.
    const Entity& root = _controller.CreateRootEntity({&tap, 1});
    EXPECT_EQ(root.Id(), -1);
    _controller.DeleteEntity(root);
    EXPECT_EQ(_controller.TryGetEntity(-1), nullptr);
}

TEST_F(AdventureECSControllerTest, DisabledSystemsSitOutThePass) {
    const AdventureSystemEntry order[] = {{"A", &Make<TapNoter<'A'>>}, {"B", &Make<TapNoter<'B'>>}};
    _controller.Initialize(order);
    _controller.Start();
    _controller.DisableSystem<TapNoter<'A'>>();
    _controller.CreateEntity({}).Add(TapTarget(true));
    _controller.Update();
    // A comes first in the order and would have noted "A0" before this had it not been disabled.
    EXPECT_THAT(passes, ElementsAre("B0"));
}

TEST_F(AdventureECSControllerTest, ATwinCarriesItsEntityAndWaitsForHeroesOnlyWhenOutOfReach) {
    // With no systems in the order, whatever the twins carry below comes from adding them.
    _controller.Initialize({});
    // Started before entity 31 has a twin, so the InProcess found below shows that adding an
    // entity takes account of a process already running for its id.
    _processes.StartProcess(31, "scout", "Scout", 60);
    MapEntity& far = Scout(31, false);
    MapEntity& near = Scout(32, true);
    std::vector<MapEntity*> entities{&far, &near};
    _controller.AddEntities(entities);

    const Entity& farTwin = _controller.GetEntity(31);
    EXPECT_EQ(farTwin.Get<EntityLink>().InstanceId, 31);
    EXPECT_TRUE(farTwin.Has<EntityWaitReachable>());
    EXPECT_TRUE(farTwin.Has<InvisibleInLowFog>());
    EXPECT_TRUE(farTwin.Has<EntityReachableTarget>());
    // The placement's own component replaces the configuration's; the configuration's are shared.
    EXPECT_EQ(farTwin.Get<LocalizationKey>().Id, "placed");
    EXPECT_TRUE(farTwin.Has<InProcess>());
    EXPECT_EQ(farTwin.Get<WorldEntityLink>().Entity.Get(), &far.AsWorldEntity());

    // One that heroes can reach already would wait for ever.
    const Entity& nearTwin = _controller.GetEntity(32);
    EXPECT_FALSE(nearTwin.Has<EntityWaitReachable>());
    EXPECT_FALSE(nearTwin.Has<InProcess>());
    // Compares pointers: both twins hold the one component object of the configuration they share.
    EXPECT_EQ(nearTwin.TryGetShared<InvisibleInLowFog>(), farTwin.TryGetShared<InvisibleInLowFog>());

    // Id 32 already has a twin, so adding its entity again throws.
    EXPECT_THROW(_controller.AddEntity(near), std::exception);
}

TEST_F(AdventureECSControllerTest, AWayOpenedLateInTheFrameIsStillHeardOfByTheEntityThatWaitsForIt) {
    struct Heard : ISubscriber<EntityBecomeReachableEvent> {
        Heard() { GlobalEventManager::Subscribe(*this); }
        void OnEvent(const EntityBecomeReachableEvent&) override { ++count; }
        int count = 0;
    } heard;
    // Static because a lambda must capture nothing to serve as a plain factory. It is assigned
    // below before Initialize receives the order.
    static World* world = nullptr;
    // In frame one the waiting system runs before anything has changed, then the opener marks 31
    // and 32, and the clearing system takes the mark off 32 but leaves it on 31, which still
    // waits. In frame two the waiting system finds the mark on 31, the event goes out and the wait
    // ends. Clearing 31 as well would lose the news for good.
    const AdventureSystemEntry order[] = {{"EntityWaitReachableSystem", &Make<EntityWaitReachableSystem>},
                                          {"WayOpener",
                                           [] {
                                               auto opener = std::make_unique<WayOpener>();
                                               opener->_world = world;
                                               return std::unique_ptr<BaseAdventureSystem>(std::move(opener));
                                           }},
                                          {"ClearEntityReachabilitySystem", &Make<ClearEntityReachabilitySystem>}};
    world = &_controller.GetWorld();
    _controller.Initialize(order);
    _controller.Start();
    MapEntity& far = Scout(31, false);
    MapEntity& near = Scout(32, true);
    std::vector<MapEntity*> entities{&far, &near};
    _controller.AddEntities(entities);
    _controller.CreateEntity({}).Add(TapTarget(true));

    _controller.Update();
    EXPECT_EQ(heard.count, 0) << "the way opened after the first system";
    EXPECT_FALSE(_controller.GetEntity(32).Has<EntityReachabilityChanged>()) << "one that did not wait forgets it";
    _controller.Update();
    // One event, although two entities were marked: 32 was not waiting.
    EXPECT_EQ(heard.count, 1);
    EXPECT_FALSE(_controller.GetEntity(31).Has<EntityWaitReachable>());
}

// The world goes first, then the systems: their routines, called off, find their entities gone.
TEST_F(AdventureECSControllerTest, ItsEndEmptiesTheWorldBeforeItCallsTheSystemsOff) {
    Waiter::twinsAtTheEnd.clear();
    const AdventureSystemEntry order[] = {{"A", &Make<TapNoter<'A'>>}, {"W", &Make<Waiter>}};
    _controller.Initialize(order);
    _controller.Start();
    const Handle<Entity> twin = &_controller.CreateEntity({});
    twin->Add(TapTarget(true));
    // Leaves Waiter's routine suspended in its delay. The notes of this frame are then dropped, so
    // the last check sees only what happens after Dispose.
    _controller.Update();
    passes.clear();
    _controller.Dispose();
    EXPECT_FALSE(twin);
    // The single entry shows that the routine was called off once. It would be true if the systems
    // had been cancelled while the entity still existed.
    EXPECT_THAT(Waiter::twinsAtTheEnd, ElementsAre(false));
    EXPECT_EQ(_controller.TryGetEntity(0), nullptr);
    _controller.Update();
    EXPECT_THAT(passes, IsEmpty());
}

TEST(AdventureSystemsOrder, HoldsEverySystemOnceFromReachabilityToTheObstaclesRelease) {
    const auto order = AdventureSystemsOrder();
    // A set drops duplicates, so equal sizes below prove that no name occurs twice.
    std::set<std::string_view> names;
    for (const AdventureSystemEntry& entry : order)
        names.insert(entry.Name);
    // The count and the position are fixed on purpose: adding, removing or moving an entry can
    // break them. Index 62 counts from zero, so it is the 63rd system.
    EXPECT_EQ(order.size(), 95u);
    EXPECT_EQ(names.size(), order.size());
    EXPECT_EQ(order.front().Name, "EntityWaitReachableSystem");
    EXPECT_EQ(order[62].Name, "MobStartBattleSystem");
    EXPECT_EQ(order.back().Name, "BlockerReleaseSystem");
}

} // namespace
} // namespace ember::adventure
