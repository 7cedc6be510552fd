/*
 * Plays interactions through whole passes of the adventure's systems and checks what comes out:
 * loot, saved removals, cooldowns, animations and windows. A test places configured entities, puts
 * a component such as `InteractionRequest` or `InteractionVerified` on a twin, runs `Frame`, then
 * reads the twin, the saved state and the item count. Entity events are gathered on the side as
 * numbers, in the order they arrive. What is compared after an entity has gone is taken before the
 * frame that removes it.
 */
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/systems/SystemsFixture.h"
#include "adventure/ui/world/UIComponent.h"
#include "foundation/TimeHelper.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using session::ItemId;
using testing::ElementsAre;

class OutcomeSystemsTest : public SystemsTest, public ISubscriber<EntityEvent> {
protected:
    OutcomeSystemsTest() {
        // One loot entry worth 2 gems, shared by three configurations. Where it is spliced in, the
        // text passes through `fmt::format`, so the JSON's own braces are doubled and `[{}]` is
        // the place for the entry; the plain literals keep single braces.
        constexpr std::string_view gem = R"({"reward": {"$type": "RewardItem", "itemId": "Gem", "count": 2}})";
        Configure("Drift", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "InteractionTime", "duration": 30}},
            {{"$type": "InteractionReward", "loot": [{}]}}])",
                                       gem));
        Configure("Shrine", R"([{"$type": "IsObstacle"}, {"$type": "Cooldown", "duration": 60},
            {"$type": "HighFogUnlocker", "zoneId": 4}])");
        Configure("Lever",
                  R"([{"$type": "IsObstacle"}, {"$type": "DestroyAction", "action": {"$type": "DestroyEntityByTag",
            "tagSelector": {"include": ["TAG_gate"]}}}])");
        Configure("Gate",
                  fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "InteractionTime", "duration": 30}},
            {{"$type": "InteractionReward", "loot": [{}]}}])",
                              gem),
                  R"(["TAG_gate"])");
        Configure("Cairn", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "VisualRewardGrantDelay", "delay": 2}},
            {{"$type": "InteractionReward", "loot": [{}]}}])",
                                       gem));
        Configure("Snowman", R"([{"$type": "IsObstacle"}, {"$type": "DestroyAnimationDuration", "duration": 2}])");
        Start();
        GlobalEventManager::Subscribe(*this);
    }
    // Runs before the base destructor disposes of the controller, so any events raised by that
    // teardown no longer reach a half-destroyed listener.
    ~OutcomeSystemsTest() override { GlobalEventManager::Unsubscribe(*this); }

    void OnEvent(const EntityEvent& event) override { events.push_back(int(event.Type)); }

    std::vector<int> events;
};

TEST_F(OutcomeSystemsTest, TimedWorkPaysAndGoesOnlyWhenItsProcessEnds) {
    Place(3, "Drift");
    // Counted first, since the city may already hold gems: the checks compare against this count
    // plus what was paid.
    const int gems = Items(ItemId::Gem);
    Twin(3).Add<InteractionRequest>();
    Frame();
    EXPECT_TRUE(Twin(3).Has<InProcess>());
    EXPECT_EQ(Items(ItemId::Gem), gems);
    EXPECT_TRUE(_fixture.state.GetEntityProcessState().Processes().contains(3));
    EXPECT_THAT(events, ElementsAre(1));

    // Its end verifies it again, without a second interaction.
    std::shared_ptr<EntityProcessController::Model> process;
    ASSERT_TRUE(_processes->TryGetProcessItem(3, &process));
    process->Finish();
    _controller->Update();
    EXPECT_EQ(Items(ItemId::Gem), gems + 2);
    // The 2 and 3 come with the end of the work; a second 1 here would mean that its start had
    // been reported again.
    EXPECT_THAT(events, ElementsAre(1, 2, 3));
    EXPECT_EQ(_controller->TryGetEntity(3), nullptr);
    EXPECT_TRUE(_fixture.state.RemovedEntities().contains(3));
}

// The cooldown and the removal both act in the frame of the interaction.
TEST_F(OutcomeSystemsTest, AnEntityThatLeavesSavesItsFogAndStartsItsCooldown) {
    const MapEntity& shrine = Place(5, "Shrine");
    // Guid and name are copied out because the frame below removes the entity, after which
    // `shrine` must not be read.
    const std::string guid = shrine.RuntimeConfig()->Guid();
    const std::string name = shrine.RuntimeConfig()->Name;
    const int64_t now = TimeHelper::NowTotalSeconds();
    Twin(5).Add<InteractionVerified>();
    Frame();
    // The high fog that it holds back is saved with its removal, before any animation could lift it.
    EXPECT_TRUE(_fixture.state.UnlockedHighFog().contains(4));
    EXPECT_TRUE(_fixture.state.RemovedEntities().contains(5));
    EXPECT_EQ(_controller->TryGetEntity(5), nullptr);
    const auto& processes = _fixture.state.GetEntityProcessState().Processes();
    ASSERT_TRUE(processes.contains(5));
    EXPECT_EQ(processes.at(5).Guid, guid);
    EXPECT_EQ(processes.at(5).Name, name);
    // At least, not exactly: the clock may pass a second between the two readings. With `now` at
    // 1000 and the frame at 1001, the cooldown of 60 gives 1061, which still meets 1060.
    EXPECT_GE(processes.at(5).Timestamp, now + 60);
}

TEST_F(OutcomeSystemsTest, AnEntityMadeInPlayTakesItsRecordsWithIt) {
    // Listed as added before it is placed, so it counts as an entity made in play. Its removal
    // then erases that entry instead of adding a removed one, which is what the two set checks
    // tell apart.
    _fixture.state.AddAddedEntities(EntityMapState{.InstanceId = 500000, .AssetKey = "Entities/Shrine"});
    // A blocker record to lose: without it the last check would hold even if the removal left such
    // records behind.
    _fixture.state.GetBlockersState().GetItem(500000)->Complete(0);
    Place(500000, "Shrine");
    Twin(500000).Add<InteractionVerified>();
    Frame();
    EXPECT_FALSE(_fixture.state.AddedEntities().contains(500000));
    EXPECT_FALSE(_fixture.state.RemovedEntities().contains(500000));
    EXPECT_EQ(_fixture.state.GetBlockersState().TryGetItem(500000), nullptr);
}

TEST_F(OutcomeSystemsTest, ADestroyActionSavesItsTargetsAsGoingAndFellsThemWithoutTheirWork) {
    Place(1, "Lever");
    Place(2, "Gate");
    Place(3, "Gate");
    // The third's work runs already: it goes only once that ends.
    Twin(3).Add<InteractionRequest>();
    // This pass starts the third gate's 30 of work, so that it is busy when the lever goes; the
    // second gate stays idle.
    Frame();
    ASSERT_TRUE(Twin(3).Has<InProcess>());
    _fixture.state.GetBlockersState().GetItem(2)->Complete(0);
    const int gems = Items(ItemId::Gem);

    std::vector<int> pending;
    _probe = [&](World&) {
        // Keeps the first set that is not empty. The second gate leaves the set on going, so a
        // later pass would overwrite what was saved at the lever's removal.
        if (pending.empty())
            pending.assign(_fixture.state.PendingRemovedEntities().begin(),
                           _fixture.state.PendingRemovedEntities().end());
    };
    Twin(1).Add<InteractionVerified>();
    Frame();
    // Saved with the lever's removal, while the targets still stand with their records.
    EXPECT_THAT(pending, ElementsAre(2, 3));
    EXPECT_TRUE(_fixture.state.RemovedEntities().contains(1));
    Step();
    Frame();
    EXPECT_EQ(_controller->TryGetEntity(2), nullptr);
    // One gate's loot, though its 30 of work was skipped. The third gate has not paid yet, or the
    // gain would be 4.
    EXPECT_EQ(Items(ItemId::Gem), gems + 2);
    EXPECT_EQ(_fixture.state.GetBlockersState().TryGetItem(2), nullptr);
    EXPECT_FALSE(_fixture.state.GetEntityProcessState().Processes().contains(2));
    ASSERT_NE(_controller->TryGetEntity(3), nullptr);
    EXPECT_TRUE(_fixture.state.PendingRemovedEntities().contains(3));
    EXPECT_FALSE(_fixture.state.PendingRemovedEntities().contains(2));
}

// A reward's animation on an entity with a delay counts as shown only once the delay has run.
TEST_F(OutcomeSystemsTest, ARewardAnimationWithADelayCountsAsShownOnlyOnceTheDelayHasRun) {
    Place(6, "Cairn");
    Animation animation;
    // Taken before the move, since the completion source goes to the twin with the animation.
    const Task<> shown = animation.CompletionSource.GetTask();
    Twin(6).Add(std::move(animation));
    Frame();
    // 1.5 is short of the delay of 2; the next step brings the sum to 2.5, past it.
    StepSeconds(1.5f);
    EXPECT_TRUE(shown.IsPending());
    StepSeconds(1);
    EXPECT_FALSE(shown.IsPending());
}

// The destruction waits the set time, not for its reaction to end.
TEST_F(OutcomeSystemsTest, ADestroyAnimationWithADurationIsWaitedForThatLong) {
    MapEntity& snowman = Place(7, "Snowman");
    snowman.AsWorldEntity().Owner().AddComponent<DefaultEntityDestroyReactionComponent>();
    Twin(7).Add<InteractionVerified>();
    Frame();
    ASSERT_TRUE(Twin(7).Has<InDestroy>());
    const Task<> played = Twin(7).Get<InDestroy>().DestroyAnimation.GetTask();
    StepSeconds(1);
    EXPECT_TRUE(played.IsPending()) << "the reaction's squash has ended, the duration has not";
    StepSeconds(1.2f);
    EXPECT_FALSE(played.IsPending());
}

TEST_F(OutcomeSystemsTest, AnEntityWithADestroyReactionPaysAtOnceAndGoesOnceItHasPlayedOut) {
    MapEntity& drift = Place(3, "Drift");
    drift.SetAxialPosition({5, 7});
    drift.AsWorldEntity().Owner().AddComponent<DefaultEntityDestroyReactionComponent>();
    const int gems = Items(ItemId::Gem);
    Twin(3).Add<DestroyImmediately>();
    Twin(3).Add<InteractionVerified>();
    Frame();
    // No timed work for one destroyed at once; paid now, it plays out before it goes.
    EXPECT_FALSE(Twin(3).Has<InProcess>());
    EXPECT_EQ(Items(ItemId::Gem), gems + 2);
    EXPECT_TRUE(Twin(3).Has<Busy>());
    EXPECT_TRUE(Twin(3).Has<InDestroy>());
    EXPECT_TRUE(_fixture.state.RemovedEntities().contains(3));
    // Both tasks are taken while the twin still exists, so they can be read after its components
    // are gone.
    const Task<> played = Twin(3).Get<InDestroy>().DestroyAnimation.GetTask();
    const Task<> shown = Twin(3).Get<Animation>().CompletionSource.GetTask();

    Await(played);
    EXPECT_FALSE(shown.IsPending());
    Frame();
    EXPECT_EQ(_controller->TryGetEntity(3), nullptr);
    EXPECT_EQ(_fixture.state.LastWorkPosition(), AxialPosition(5, 7));
    EXPECT_THAT(events, ElementsAre(1, 2, 3));
    EXPECT_EQ(Items(ItemId::Gem), gems + 2);
}

TEST_F(OutcomeSystemsTest, AnOpenWindowDropsTapsUntilItHasHidden) {
    // With the tooltip systems off, a tap that gets through leaves its `ShowTooltip` on the twin,
    // where the test can see it.
    KeepTooltipRequests();
    Place(5, "Shrine");
    auto window = std::make_shared<UIComponentModel>(UiContext{&_context});
    Twin(5).Add(InteractionWindow(window));
    Frame();
    Twin(5).Add(TapTarget(true));
    Frame();
    EXPECT_FALSE(Twin(5).Has<ShowTooltip>());
    window->HideCompletionSource.TrySetResult();
    // No frame lies between: the component goes as soon as the hiding completes, not at the next
    // pass.
    EXPECT_FALSE(Twin(5).Has<InteractionWindow>());
    Twin(5).Add(TapTarget(true));
    Frame();
    EXPECT_TRUE(Twin(5).Has<ShowTooltip>());
}

// A window lets go of its entity however its hiding ends; only a failure is logged.
TEST_F(OutcomeSystemsTest, AWindowThatFailsToHideIsLoggedAndLetsGo) {
    Place(5, "Shrine");
    for (const bool fails : {true, false}) {
        auto window = std::make_shared<UIComponentModel>(UiContext{&_context});
        Twin(5).Add(InteractionWindow(window));
        Frame();
        if (fails)
            window->HideCompletionSource.TrySetException(std::make_exception_ptr(std::runtime_error("torn")));
        else
            window->HideCompletionSource.TrySetCancelled();
        EXPECT_FALSE(Twin(5).Has<InteractionWindow>());
        // Errors are taken out each round, so the failure logged in the first does not count
        // against the cancelled second.
        EXPECT_EQ(_log.TakeErrors().size(), fails ? 1u : 0u);
    }
}

} // namespace
} // namespace ember::adventure::test
