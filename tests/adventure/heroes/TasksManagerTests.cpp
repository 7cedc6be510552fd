/*
 * Tests the manager that turns requests to work on entities into tasks for heroes. StartTask only
 * queues a task, newest at the front, and marks its target. Update then walks the queue from the
 * oldest, binds free heroes to tasks, asks for an interaction where no hero is to be sent, and
 * drops ended work after that walk. A freed hero thus gets new work one Update later, which is why
 * some tests call Update again before they check. The hero's brain and the task refer to each
 * other while the work lasts.
 */
#include "adventure/heroes/TasksManager.h"

#include "adventure/systems/AdventureWorldFixture.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/ui/effects/VfxEffectsController.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts the task lists that the manager announces.
struct TaskNews final : ISubscriber<EntitiesTasksChangeEvent, EntitiesTasksCancelEvent> {
    // It listens from its construction on, so the place where a test creates it decides which
    // announcements are counted.
    TaskNews() { GlobalEventManager::Subscribe(*this); }
    ~TaskNews() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const EntitiesTasksChangeEvent&) override { ++changes; }
    void OnEvent(const EntitiesTasksCancelEvent& event) override { cancelled.push_back(event.CancelTask); }
    int changes = 0;
    std::vector<std::shared_ptr<IInteractionTask>> cancelled;
};

class Tasks : public test::AdventureWorld {
protected:
    // One frame lets the system set up the heroes; the tests below count on two of them, both
    // free.
    Tasks() {
        const std::array systems{test::SystemNamed("HeroInitializeSystem")};
        Start(systems);
        Frame();
    }

    std::vector<int> QueuedIds() const {
        std::vector<int> ids;
        for (const auto& task : _tasks->QueuedTasks())
            ids.push_back(task->EntityId());
        return ids;
    }
    std::vector<int> AssignedIds() const {
        std::vector<int> ids;
        for (const auto& task : _tasks->AssignedTasks())
            ids.push_back(task->EntityId());
        return ids;
    }
};

TEST_F(Tasks, RefusesASecondTaskAndWhatNoHeroWorksOn) {
    Place(1, {2, 1}, true, HeroesRequirement());
    Place(2, {4, 1}, true, IsDecor());
    // Entity 3 exists in the world but has no place on the map, while 4 exists nowhere; both must
    // be refused without leaving a task.
    GetWorld().CreateEntity(3);
    EXPECT_TRUE(_tasks->StartTask(1));
    EXPECT_FALSE(_tasks->StartTask(1)) << "a second tap on the same obstacle";
    EXPECT_FALSE(_tasks->StartTask(2)) << "a decoration";
    EXPECT_FALSE(_tasks->StartTask(3)) << "not on the map";
    EXPECT_FALSE(_tasks->StartTask(4)) << "nowhere";
    EXPECT_THAT(QueuedIds(), ElementsAre(1));
    EXPECT_TRUE(GetWorld().GetEntity(1).Has<TaskTarget>());
    EXPECT_TRUE(_tasks->HasActiveHeroes());
}

TEST_F(Tasks, TheOldestTasksGetTheFreeHeroesAndTheRestWait) {
    for (int id = 1; id <= 3; ++id) {
        Place(id, {id * 2 - 1, 1}, true, HeroesRequirement());
        _tasks->StartTask(id);
    }
    EXPECT_THAT(QueuedIds(), ElementsAre(3, 2, 1)) << "the newest first";
    TaskNews news;
    _tasks->Update();
    // Two heroes take tasks 1 and 2 from the back of the queue; one change is announced for the
    // whole Update, not one for each assignment.
    EXPECT_THAT(AssignedIds(), ElementsAre(1, 2));
    EXPECT_THAT(QueuedIds(), ElementsAre(3));
    EXPECT_EQ(news.changes, 1);
    const std::shared_ptr<IHeroEntry> first = _tasks->AssignedTasks()[0]->Hero();
    const std::shared_ptr<IHeroEntry> second = _tasks->AssignedTasks()[1]->Hero();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetEntity().Get<HeroBrain>().Task, _tasks->AssignedTasks()[0]);

    // The first is done: its hero takes the last task.
    _tasks->AssignedTasks()[0]->Complete();
    // This Update walks the queue while the completed task still holds its hero, so task 3 stays
    // queued. It then drops the task and frees the hero, and the next Update assigns him.
    _tasks->Update();
    EXPECT_THAT(AssignedIds(), ElementsAre(2));
    EXPECT_FALSE(GetWorld().GetEntity(1).Has<TaskTarget>());
    EXPECT_EQ(first->GetEntity().Get<HeroBrain>().Task, nullptr);
    _tasks->Update();
    EXPECT_THAT(AssignedIds(), ElementsAre(2, 3));
}

TEST_F(Tasks, HighlightATargetForAsLongAsItHasATask) {
    VfxEffectsController effects{VfxRuntimeConfig()};
    // The context is given a pointer to a local object, which is why it is reset at the end of the
    // test.
    _adventure.context->SetVfxEffectsController(&effects);
    Place(1, {1, 1}, true, HeroesRequirement());
    Place(2, {3, 1}, true, HeroesRequirement());
    _tasks->StartTask(1);
    _tasks->StartTask(2);
    EXPECT_EQ(effects.HighlightCount(), 2u);
    // The back of the queue is the oldest task, number 1. A completed task loses its highlight at
    // the next Update, while the news of a destroyed target removes it at once.
    _tasks->QueuedTasks().back()->Complete();
    _tasks->Update();
    EXPECT_EQ(effects.HighlightCount(), 1u);
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, Handle<IEntity>(&MapEntityOf(2))});
    EXPECT_EQ(effects.HighlightCount(), 0u);
    _adventure.context->SetVfxEffectsController(nullptr);
}

TEST_F(Tasks, WorkThatNeedsNoHeroIsAskedForInItsTurn) {
    Place(1, {1, 1}, true, HeroesRequirement());
    Place(2, {3, 1}, true);
    // The hero task waits, for both heroes are at work elsewhere.
    _tasks->StartTask(1);
    _tasks->StartTask(2);
    // Set by hand, the Work state makes both heroes count as busy although neither holds a task.
    for (const auto& [id, hero] : _tasks->Heroes())
        hero->GetEntity().Get<HeroBrain>().State = HeroState::Work;
    TaskNews news;
    _tasks->Update();
    EXPECT_TRUE(GetWorld().GetEntity(2).Has<LogicInteractionRequest>()) << "behind a waiting hero task";
    EXPECT_THAT(news.cancelled, IsEmpty());

    // Alone in the queue, it takes the whole queue with it.
    _tasks->QueuedTasks().back()->Complete();
    GetWorld().GetEntity(2).Remove<LogicInteractionRequest>();
    _tasks->Update();
    ASSERT_EQ(news.cancelled.size(), 1u);
    EXPECT_EQ(news.cancelled[0]->EntityId(), 2);
    EXPECT_TRUE(GetWorld().GetEntity(2).Has<LogicInteractionRequest>());
    _tasks->Update();
    EXPECT_THAT(QueuedIds(), IsEmpty());
    EXPECT_FALSE(_tasks->AnyTasks());
}

// A blocker queued from its tooltip opens its popup in its turn; the hero that it needs is sent only once the popup is
// completed, so no hero is bound to the task meanwhile, with nobody to lead him.
TEST_F(Tasks, ABlockerThatNeedsAHeroAsksForItsPopupInItsTurnAndBindsNoHero) {
    Place(1, {1, 1}, true, AdventureBlocker(), HeroesRequirement());
    _tasks->StartTask(1);
    _tasks->Update();
    EXPECT_TRUE(GetWorld().GetEntity(1).Has<LogicInteractionRequest>());
    // Both heroes are free, so it is the blocker and not a lack of hands that leaves the task
    // unassigned.
    EXPECT_THAT(AssignedIds(), IsEmpty());
    for (const auto& [id, hero] : _tasks->Heroes())
        EXPECT_FALSE(hero->GetEntity().Get<HeroBrain>().Task) << id;

    // Its popup completed, it waits for its hero, who is sent.
    Place(2, {3, 1}, true, AdventureBlocker(), HeroesRequirement(), WaitHero());
    _tasks->StartTask(2);
    _tasks->Update();
    EXPECT_THAT(AssignedIds(), ElementsAre(2));
}

TEST_F(Tasks, AnUnreachableTargetGivesUpTheQueueOnlyWhileNobodyWorks) {
    Place(1, {1, 1}, true, HeroesRequirement());
    Place(2, {3, 1}, false, HeroesRequirement());
    Place(3, {5, 1}, false, HeroesRequirement());
    _tasks->StartTask(1);
    _tasks->Update();
    _tasks->StartTask(2);
    // Task 2 waits although a second hero is free: its target cannot be reached, and the queue is
    // given up only once no task is assigned.
    _tasks->Update();
    EXPECT_THAT(QueuedIds(), ElementsAre(2)) << "a hero is at work";

    _tasks->AssignedTasks()[0]->Complete();
    _tasks->StartTask(3);
    TaskNews news;
    _tasks->Update();
    EXPECT_THAT(AssignedIds(), IsEmpty());
    EXPECT_THAT(news.cancelled, IsEmpty()) << "the ended work is dropped after the queue's walk";
    _tasks->Update();
    // Two tasks are given up, but there is one event, carrying task 2, the oldest; task 3 has gone
    // with it by the following Update.
    ASSERT_EQ(news.cancelled.size(), 1u);
    EXPECT_EQ(news.cancelled[0]->EntityId(), 2) << "the oldest announces it";
    _tasks->Update();
    EXPECT_THAT(QueuedIds(), IsEmpty());
}

TEST_F(Tasks, ADestroyedTargetEndsItsTaskAndFreesItsHero) {
    Place(1, {1, 1}, true, HeroesRequirement());
    Place(2, {3, 1}, true, HeroesRequirement());
    _tasks->StartTask(1);
    _tasks->Update();
    _tasks->StartTask(2);
    const std::shared_ptr<IHeroEntry> hero = _tasks->AssignedTasks()[0]->Hero();

    // Queued: completed by the news of its destruction, and dropped at the next update.
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, Handle<IEntity>(&MapEntityOf(2))});
    EXPECT_TRUE(_tasks->QueuedTasks().empty() || _tasks->QueuedTasks()[0]->Completed());
    // Assigned: dropped once the target has left the map.
    MapEntityOf(1).Destroy();
    _tasks->Update();
    EXPECT_FALSE(_tasks->AnyTasks());
    EXPECT_EQ(hero->GetEntity().Get<HeroBrain>().Task, nullptr);
    EXPECT_FALSE(GetWorld().GetEntity(2).Has<TaskTarget>());
}

class HeroWays : public test::AdventureWorld {
protected:
    // The city's safe cells are (0, 0) and (0, 2); the hero stands walled off at (6, 0).
    HeroWays() : AdventureWorld({"...#...", "...#...", "...#..."}, {{0, 0}, {0, 2}}) {
        const std::array systems{test::SystemNamed("HeroInitializeSystem")};
        Start(systems, 1);
        Frame();
        // This is the middle of cell (6, 0). The wall fills column 3 in all three rows, so no way
        // leads from here to columns 0 to 2.
        HeroRoot(0).Get<WorldEntityLink>().Entity.As<city::BaseWorldEntity>()->SetWorldPosition({6.5f, 0, 0.5f});
    }

    std::pair<bool, std::vector<ProcessedCell>> Way(int target) {
        return Await(
            _tasks->TryFindPathToEntity(_tasks->Heroes().begin()->second, Handle<IEntity>(&MapEntityOf(target)), {}));
    }
};

TEST_F(HeroWays, StartFromTheCityWhenTheHeroCannotReachTheTarget) {
    Place(1, {1, 2}, true);
    const auto [found, path] = Way(1);
    EXPECT_TRUE(found);
    ASSERT_FALSE(path.empty());
    EXPECT_LE(path.back().X, 2) << "on the city's side of the wall, beside the target";
    EXPECT_EQ((AxialPosition{path.back().X, path.back().Y}).GetDistance({1, 2}), 1);
    // The flag on the entity is enough to refuse: the land is the same as in the call above, which
    // found a way.
    MapEntityOf(1).SetIsReachable(false);
    EXPECT_FALSE(Way(1).first);
}

TEST_F(HeroWays, AreFoundWithNoCellWhenNothingBesideTheTargetCanBeStoodOn) {
    Place(1, {4, 1}, true);
    // The only cell left around the target is (3, 1), part of the wall, so there is nowhere to
    // stand. The flag alone therefore does not promise a cell to walk to.
    MapEntityOf(1).SetAroundMap({_map.Grid().GetCell(3, 1)});
    const auto [found, path] = Way(1);
    EXPECT_TRUE(found);
    EXPECT_THAT(path, IsEmpty());
}

} // namespace
} // namespace ember::adventure
