#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/systems/SystemsFixture.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/blockers/BlockerSystems.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "session/SessionEvents.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using session::ItemId;
using testing::ElementsAre;
using testing::IsEmpty;

class BlockerSystemsTest : public SystemsTest {
protected:
    BlockerSystemsTest() {
        // Two slots: five and then a thousand energy.
        constexpr std::string_view slots = R"([
            {"$type": "CityItemPrice", "price": {"$type": "Price", "itemId": "Energy", "count": 5}},
            {"$type": "CityItemPrice", "price": {"$type": "Price", "itemId": "Energy", "count": 100000}}])";
        Configure("Wreck", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "AdventureBlocker"}},
            {{"$type": "InteractionCost", "prices": {}}}])",
                                       slots));
        Configure("Sealed", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "AdventureBlocker"}},
            {{"$type": "InteractionCost", "prices": {}}},
            {{"$type": "InteractionRequirementCost", "requirement": {{"$type": "RequirementDISABLED"}}}}])",
                                        slots));
        // One that a hero goes to clear once its one slot of five energy is paid.
        Configure("Lift", R"([{"$type": "IsObstacle"}, {"$type": "AdventureBlocker"}, {"$type": "HeroesRequirement"},
            {"$type": "InteractionCost", "prices": [
                {"$type": "CityItemPrice", "price": {"$type": "Price", "itemId": "Energy", "count": 5}}]}])");
        // A blocker without its cost, which no brain is ever made for.
        Configure("Husk", R"([{"$type": "IsObstacle"}, {"$type": "AdventureBlocker"}])");
        Start();
    }

    std::vector<int> Ready() const {
        const auto& list = _context.ReadyBlockers();
        return {list.begin(), list.end()};
    }
};

TEST_F(BlockerSystemsTest, ABlockerWaitsForHeroesOrShowsItsTooltipAndIsReadyOncePaid) {
    KeepTooltipRequests();
    Place(1, "Wreck");
    Place(2, "Wreck", false);
    Frame();
    for (const int id : {1, 2}) {
        EXPECT_TRUE(Twin(id).Has<BlockerBrain>());
        EXPECT_TRUE(Twin(id).Has<TaskAllow>());
        EXPECT_TRUE(Twin(id).Has<IgnoreDefaultInteractionVerification>());
    }
    EXPECT_TRUE(Twin(1).Has<ShowTooltip>());
    EXPECT_TRUE(Twin(2).Has<EntityWaitReachable>());
    // The second slot is beyond the player's means.
    EXPECT_FALSE(*Twin(1).Get<BlockerBrain>().ReadyState);
    EXPECT_THAT(Ready(), IsEmpty());

    // Paid over earlier visits, it is ready whatever the player has now; the saved slots are its brain's.
    _fixture.state.GetBlockersState().GetItem(1)->Complete(1);
    GlobalEventManager::Publish(session::ItemCountChangedLogicEvent{});
    EXPECT_TRUE(*Twin(1).Get<BlockerBrain>().ReadyState);
    EXPECT_THAT(Ready(), ElementsAre(1));
}

TEST_F(BlockerSystemsTest, ARequirementThatFailsKeepsEvenAPaidBlockerUnready) {
    Place(3, "Sealed");
    Frame();
    _fixture.state.GetBlockersState().GetItem(3)->Complete(0);
    _fixture.state.GetBlockersState().GetItem(3)->Complete(1);
    EXPECT_FALSE(BlockerRules::IsReady(_context, Twin(3).Get<BlockerBrain>()));
}

TEST_F(BlockerSystemsTest, ATapOpensThePopupOfAReachableBlockerAndItsCompletionClearsIt) {
    Place(1, "Wreck");
    Place(2, "Wreck", false);
    Frame();
    const auto popup = [this](int id) { return Twin(id).Get<BlockerBrain>().UiModel; };
    Twin(1).Add(TapTarget(true));
    Twin(2).Add(TapTarget(true));
    Frame();
    EXPECT_TRUE(popup(1));
    EXPECT_FALSE(popup(2));
    EXPECT_FALSE(Twin(1).Has<ShowPopup>());

    // A hero sent to it opens the popup on arrival; closing it unpaid asks for nothing.
    Twin(2).Add<LogicInteractionRequest>();
    Frame();
    ASSERT_TRUE(popup(2));
    EXPECT_FALSE(Twin(2).Has<LogicInteractionRequest>());
    popup(2)->CompleteCallback(false);
    EXPECT_FALSE(popup(2));
    EXPECT_FALSE(Twin(2).Has<InteractionRequest>());

    // The popup's completion: a reachable blocker is verified by its kind and leaves with its saved slots.
    _fixture.state.GetBlockersState().GetItem(1)->Complete(0);
    popup(1)->CompleteCallback(true);
    EXPECT_FALSE(popup(1));
    Frame();
    EXPECT_EQ(_controller->TryGetEntity(1), nullptr);
    EXPECT_TRUE(_fixture.state.RemovedEntities().contains(1));
    EXPECT_EQ(_fixture.state.GetBlockersState().TryGetItem(1), nullptr);
}

// The popup's system answers every blocker asked for one; one without a brain has no slots, and shows none.
TEST_F(BlockerSystemsTest, APopupAskedOfABlockerWithoutABrainIsTakenAwayUnopened) {
    Place(5, "Husk");
    Frame();
    ASSERT_FALSE(Twin(5).Has<BlockerBrain>());
    Twin(5).Add<ShowPopup>();
    Frame();
    EXPECT_FALSE(Twin(5).Has<ShowPopup>());
    EXPECT_FALSE(Twin(5).Has<BlockerBrain>());
}

// The slots are the blocker's price: the hero sent to clear a paid blocker neither asks it again before he goes, nor
// takes it again when he arrives.
TEST_F(BlockerSystemsTest, AHeroSentToAPaidBlockerAsksAndTakesNothingMore) {
    Place(4, "Lift");
    Frame();
    _fixture.state.GetBlockersState().GetItem(4)->Complete(0);
    const auto setEnergy = [](int count) {
        ChangeProgress([&](session::PlayerProgress& progress) {
            progress.ItemsState.SetAmount(ItemId::Energy, count - Items(ItemId::Energy),
                                          session::ItemChangeReason::Cheat);
        });
    };
    setEnergy(0);
    bool lacked = false;
    _probe = [&](World& world) { lacked = lacked || world.GetEntity(4).Has<LackOfResources>(); };
    Twin(4).Add<InteractionRequest>();
    Frame();
    EXPECT_FALSE(lacked) << "what the slots took is not asked again";

    setEnergy(10);
    const Task<bool> paid = Twin(4).Add<InteractionCostVerification>().CompletionSource.GetTask();
    Frame();
    ASSERT_EQ(paid.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(paid.Result());
    EXPECT_EQ(Items(ItemId::Energy), 10);
    EXPECT_FALSE(Twin(4).Has<InteractionVerifiedCost>());
}

} // namespace
} // namespace ember::adventure::test
