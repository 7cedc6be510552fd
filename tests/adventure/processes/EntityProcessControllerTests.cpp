#include "adventure/processes/EntityProcessController.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/PipelineComponents.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EntityProcessControllerTest : public test::EngineTest, public ISubscriber<EntityProcessEvent> {
protected:
    // As in the adventure's set-up, the controller is made before the world of twins is on the context.
    EntityProcessControllerTest() {
        GlobalEventManager::Subscribe(*this);
        _context.SetProcessManager(&_manager);
        _context.SetEcsController(&_ecs);
    }
    ~EntityProcessControllerTest() override { GlobalEventManager::Unsubscribe(*this); }

    void OnEvent(const EntityProcessEvent& event) override {
        if (event.Type == EntityProcessEvent::EventType::Remove)
            _finished.push_back(event.ProcessItem.Key);
    }

    // One update of the manager, a second later.
    std::vector<int> Tick() {
        _clock.Advance(1);
        _finished.clear();
        _manager.Update();
        return _finished;
    }

    Entity& Twin(int id) { return _world.CreateEntity(id); }

    ContextFixture _fixture;
    AdventureContext& _context = *_fixture.context;
    EntityProcessState& _state = _fixture.state.GetEntityProcessState();
    ProcessManager _manager;
    EntityProcessController _controller{_context};
    AdventureECSController _ecs{_context};
    World& _world = _ecs.GetWorld();
    std::vector<int> _finished;
};

TEST_F(EntityProcessControllerTest, OneDueProcessFinishesAFrameInTheOrderOfTheirEnds) {
    for (const int id : {1, 2, 3, 4})
        Twin(id).Add<InProcess>();
    _controller.Initialize();
    _controller.StartProcess(3, "tree", "Tree", 5);
    _controller.StartProcess(1, "tree", "Tree", 2);
    _controller.StartProcess(2, "tree", "Tree", 2);
    _controller.StartProcess(4, "tree", "Tree", 2);
    EXPECT_THAT(Tick(), IsEmpty());
    EXPECT_TRUE(_controller.HasProcess(1));

    EXPECT_THAT(Tick(), ElementsAre(1));
    EXPECT_FALSE(_controller.HasProcess(2));
    EXPECT_EQ(_controller.GetProcessRemaining(2), 0);
    EXPECT_THAT(Tick(), ElementsAre(2));
    EXPECT_THAT(Tick(), ElementsAre(4));
    EXPECT_THAT(Tick(), ElementsAre(3));
    EXPECT_TRUE(_state.Processes().empty());

    const Entity& twin = _world.GetEntity(1);
    EXPECT_TRUE(twin.Has<InteractionVerified>());
    EXPECT_TRUE(twin.Has<AfterProcess>());
    EXPECT_FALSE(twin.Has<InProcess>());
}

TEST_F(EntityProcessControllerTest, AfterAnAbsenceTheOverdueFinishOneDuringStartAndOneAFrame) {
    for (const int id : {1, 2, 3})
        Twin(id);
    const int64_t now = TimeHelper::NowTotalSeconds();
    for (const int id : {3, 1, 2})
        _state.AddProcess({id, "Tree", "tree", now - 100 + id});
    // Before the start the saved ones answer, and have no time left.
    std::shared_ptr<EntityProcessController::Model> model;
    EXPECT_FALSE(_controller.TryGetProcessItem(1, &model));
    ASSERT_NE(model, nullptr);

    _controller.Initialize();
    EXPECT_THAT(_finished, ElementsAre(1));
    EXPECT_THAT(Tick(), ElementsAre(2));
    EXPECT_THAT(Tick(), ElementsAre(3));
    EXPECT_THAT(Tick(), IsEmpty());
}

TEST_F(EntityProcessControllerTest, TheLastHalfMinuteSpeedsUpForFree) {
    Twin(1);
    Twin(2);
    _controller.Initialize();
    EXPECT_TRUE(_controller.StartProcess(1, "tree", "Tree", 30)->IsFreeSpeedup());
    const auto longer = _controller.StartProcess(2, "tree", "Tree", 31);
    EXPECT_FALSE(longer->IsFreeSpeedup());
    _clock.Advance(1);
    EXPECT_TRUE(longer->IsFreeSpeedup());
    EXPECT_FALSE(longer->IsCompleted());
    EXPECT_THROW(_controller.StartProcess(2, "tree", "Tree", 5), ArgumentError);

    longer->Finish();
    EXPECT_THAT(_finished, ElementsAre(2));
    // Once finished it is let go, and finishing again does nothing.
    longer->Finish();
    EXPECT_THAT(_finished, ElementsAre(2));
}

TEST_F(EntityProcessControllerTest, ASilentRemovalLeavesNoTraceAndAGoneEntityIsDropped) {
    Twin(1);
    _controller.Initialize();
    _controller.StartProcess(1, "tree", "Tree", 10);
    _controller.RemoveProcess(1, true);
    EXPECT_TRUE(_state.Processes().empty());
    EXPECT_FALSE(_world.GetEntity(1).Has<InteractionVerified>());
    EXPECT_THAT(_finished, IsEmpty());

    // The entity went before its process ended: the process goes without a finish.
    _controller.StartProcess(3, "tree", "Tree", 0);
    EXPECT_THAT(Tick(), IsEmpty());
    EXPECT_TRUE(_state.Processes().empty());
}

TEST_F(EntityProcessControllerTest, AClearedControllerStopsButKeepsTheSavedProcesses) {
    Twin(1);
    _controller.Initialize();
    _controller.StartProcess(1, "tree", "Tree", 0);
    _manager.Clear();
    EXPECT_THAT(Tick(), IsEmpty());
    EXPECT_EQ(_state.Processes().size(), 1u);
    EXPECT_TRUE(_controller.Processes().empty());
}

// The controller asks the context for the twins when a process starts or ends, so it works with the world that the
// context has by then, and with none: it needs no world when it is made.
TEST_F(EntityProcessControllerTest, ReachesTheTwinsThroughTheContextWhenAProcessEnds) {
    _context.SetEcsController(nullptr);
    _controller.Initialize();
    _controller.StartProcess(1, "tree", "Tree", 1);
    _controller.StartProcess(2, "tree", "Tree", 2);
    EXPECT_THAT(Tick(), IsEmpty());
    EXPECT_EQ(_state.Processes().size(), 1u);

    _context.SetEcsController(&_ecs);
    Twin(2).Add<InProcess>();
    EXPECT_THAT(Tick(), ElementsAre(2));
    EXPECT_TRUE(_world.GetEntity(2).Has<AfterProcess>());
    EXPECT_FALSE(_world.GetEntity(2).Has<InProcess>());
}

// A save is outside input: an end that no clock could have written would count as long past and finish work that
// nobody did, such as the bridge's, or overflow what is left of it. It is dropped before anything asks, and the
// entity waits for its work again; every end that a clock can write is kept.
TEST_F(EntityProcessControllerTest, ASavedEndThatNoClockCouldHaveWrittenIsDroppedAndFinishesNothing) {
    const int64_t now = TimeHelper::NowTotalSeconds();
    const int64_t impossible[] = {INT64_MIN, INT64_MIN + 1, -1, EntityProcessItem::LatestEnd + 1, INT64_MAX};
    const int64_t possible[] = {0, now - 100, now + 100, EntityProcessItem::LatestEnd};
    int key = 0;
    for (const int64_t end : impossible)
        _state.AddProcess({++key, "Bridge", "bridge", end});
    for (const int64_t end : possible)
        _state.AddProcess({++key, "Tree", "tree", end});
    for (int id = 1; id <= key; ++id)
        Twin(id);

    test::LogCapture log;
    EntityProcessController controller{_context};
    EXPECT_EQ(std::ranges::count_if(
                  log.Warnings(),
                  [](const std::string& line) { return line.find("no clock could have") != std::string::npos; }),
              std::ssize(impossible));
    for (int id = 1; id <= key; ++id)
        EXPECT_EQ(controller.HasProcess(id), id > int(std::size(impossible) + 2)) << id;
    EXPECT_EQ(_state.Processes().size(), std::size(possible));

    controller.Initialize();
    for (int frame = 0; frame < 3; ++frame)
        Tick();
    for (int id = 1; id <= int(std::size(impossible)); ++id)
        EXPECT_FALSE(_world.GetEntity(id).Has<InteractionVerified>()) << id;
    EXPECT_TRUE(_world.GetEntity(int(std::size(impossible)) + 1).Has<InteractionVerified>());
}

} // namespace
} // namespace ember::adventure
