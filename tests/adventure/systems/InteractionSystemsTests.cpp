/*
 * Runs map entities through the interaction systems and checks which markers they carry, what the
 * player gains or pays and which events go out. Each test places entities of a configured kind,
 * adds a request or a tap to the twin and runs a frame. A probe notes the markers during the pass,
 * because many are gone once the frame returns. Payment by a hero is followed through a task that
 * succeeds or is cancelled.
 */
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/systems/SystemsFixture.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using session::ItemId;
using testing::ElementsAre;
using testing::IsEmpty;

// The doubled braces in the kinds below are escapes for fmt::format. This text goes in as an
// argument, which is not parsed again, so its braces stay single.
constexpr std::string_view Gem = R"({"reward": {"$type": "RewardItem", "itemId": "Gem", "count": 3}})";
constexpr std::string_view Energy =
    R"({"$type": "CityItemPrice", "price": {"$type": "Price", "itemId": "Energy", "count": 5}})";

// The markers that each entity held at the end of a pass, by name.
using Seen = std::map<int, std::vector<std::string>>;

// Collects two records for the tests: the markers from the latest pass and the entity events since
// the fixture was built.
class InteractionSystemsTest : public SystemsTest, public ISubscriber<EntityEvent> {
protected:
    InteractionSystemsTest() {
        Configure("Cache",
                  fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "InteractionReward", "loot": [{}]}}])", Gem));
        Configure("Toll", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "InteractionCost", "prices": [{}]}}])",
                                      Energy));
        // Sign and Gate both carry a requirement that refuses a player's tap. They differ in that
        // Sign is a decoration without a text, while Gate has a text to show.
        Configure("Sign", R"([{"$type": "IsObstacle"}, {"$type": "IsDecor"},
            {"$type": "InteractionRequirement", "requirements": [{"$type": "RequirementDISABLED"}]}])");
        Configure("Gate", R"([{"$type": "IsObstacle"},
            {"$type": "InteractionRequirement", "requirements": [{"$type": "RequirementDISABLED"}]},
            {"$type": "InteractionRequirementText", "textType": "Tooltip", "textId": "gate.locked"}])");
        Start();
        GlobalEventManager::Subscribe(*this);
        _probe = [this](World& world) {
            // Cleared on every pass, so after several frames just the last pass is left.
            seen.clear();
            for (const auto& [id, entity] : world.Entities()) {
                // Indexing makes an entry even for an entity without markers. The marks follow the
                // order of the checks below, not the order in which the systems added them, and
                // the expected lists must be written in that order.
                std::vector<std::string>& marks = seen[id];
                if (entity->Has<TapTarget>())
                    marks.push_back("Tap");
                if (entity->Has<ShowTooltip>())
                    marks.push_back("Tooltip");
                if (entity->Has<ShowNarrativeTooltip>())
                    marks.push_back("Narrative");
                if (entity->Has<InteractionRequest>())
                    marks.push_back("Request");
                if (entity->Has<InteractionReady>())
                    marks.push_back("Ready");
                if (entity->Has<InteractionVerified>())
                    marks.push_back("Verified");
                if (entity->Has<InteractionFailed>())
                    marks.push_back("Failed");
                if (entity->Has<ToDelete>())
                    marks.push_back("Delete");
            }
        };
    }
    // The event manager is global and would otherwise keep a subscriber that no longer exists.
    ~InteractionSystemsTest() override { GlobalEventManager::Unsubscribe(*this); }

    // Kept as plain numbers in order of arrival, and not cleared between frames.
    void OnEvent(const EntityEvent& event) override { events.push_back(int(event.Type)); }

    Seen seen;
    std::vector<int> events;
};

TEST_F(InteractionSystemsTest, AFreeObstacleIsVerifiedRewardedAndGoneWithinTheFrame) {
    Place(7, "Cache");
    const int gems = Items(ItemId::Gem);
    Twin(7).Add<InteractionRequest>();
    Frame();

    // The probe still sees the twin with its Delete marker, while after the frame the twin is
    // gone: the deletion comes later than the probe in the same frame.
    EXPECT_THAT(seen[7], ElementsAre("Request", "Ready", "Verified", "Delete"));
    EXPECT_EQ(Items(ItemId::Gem), gems + 3);
    // Interaction, then removed and destroying; nothing animates it, so its twin is deleted at once.
    EXPECT_THAT(events, ElementsAre(1, 2, 3));
    EXPECT_EQ(_controller->TryGetEntity(7), nullptr);
    EXPECT_TRUE(_fixture.state.RemovedEntities().contains(7));
}

TEST_F(InteractionSystemsTest, APriceIsTakenOnlyOnTheHerosWay) {
    Place(8, "Toll");
    Place(9, "Toll");
    const int energy = Items(ItemId::Energy);

    // Without a hero, a priced obstacle is verified for nothing.
    Twin(8).Add<InteractionRequest>();
    Frame();
    EXPECT_THAT(seen[8], ElementsAre("Request", "Ready", "Verified", "Delete"));
    EXPECT_EQ(Items(ItemId::Energy), energy);

    // A hero who arrives asks the price, which is taken, and the wait ends with yes.
    InteractionCostVerification& asked = Twin(9).Add<InteractionCostVerification>();
    // The task is taken before the frame, so that the result can be read without touching the
    // component again.
    const Task<bool> paid = asked.CompletionSource.GetTask();
    Frame();
    EXPECT_TRUE(paid.Result());
    EXPECT_EQ(Items(ItemId::Energy), energy - 5);
    // The price paid stays on the twin as a record of five energy, while the marker that asks for
    // it to be applied is gone by the end of the frame.
    ASSERT_TRUE(Twin(9).Has<InteractionVerifiedCost>());
    EXPECT_EQ(Twin(9).Get<InteractionVerifiedCost>().Context.GetEnergyCount(), 5);
    EXPECT_FALSE(Twin(9).Has<ApplyInteractionVerifiedCost>());
}

TEST_F(InteractionSystemsTest, APriceThatCannotBePaidFailsWithTheWholePriceAndCancelsTheWait) {
    Place(9, "Toll");
    // One less than the toll of five, so the payment falls just short.
    const int left = 4;
    ChangeProgress([&](session::PlayerProgress& progress) {
        // SetAmount is given the difference and not the new total: with 50 in hand it would get
        // -46, which leaves 4.
        progress.ItemsState.SetAmount(ItemId::Energy, left - Items(ItemId::Energy), session::ItemChangeReason::Cheat);
    });
    InteractionCostVerification& asked = Twin(9).Add<InteractionCostVerification>();
    const Task<bool> paid = asked.CompletionSource.GetTask();
    std::vector<size_t> lacks;
    // The fixture's probe is copied and called from the new one, so `seen` is still filled while
    // the shortage is noted as well.
    const Probe marks = _probe;
    _probe = [&](World& world) {
        marks(world);
        if (const LackOfResources* lack = world.GetEntity(9).TryGet<LackOfResources>())
            lacks.push_back(lack->Lack.size());
    };
    Frame();
    EXPECT_EQ(paid.Status(), TaskStatus::Cancelled);
    EXPECT_THAT(seen[9], ElementsAre("Failed"));
    // One entry means that a single pass saw the shortage and that it listed one missing item.
    EXPECT_THAT(lacks, ElementsAre(1u));
    EXPECT_EQ(Items(ItemId::Energy), 4);
    EXPECT_FALSE(Twin(9).Has<InteractionVerifiedCost>());
}

TEST_F(InteractionSystemsTest, ASurvivorsHeroPaysNothingForPeopleTheCityHasNoRoomFor) {
    // Builds a JSON list of forty people, with a comma before each but the first. The number has
    // to stay above the room that the fixture city has free, or the hero would not be turned away.
    std::string people;
    for (int person = 0; person < 40; ++person)
        people += std::string(person ? ", " : "") + R"({"skinId": 0, "gender": "Male"})";
    Configure("Family", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "HeroesRequirement"}},
        {{"$type": "InteractionCost", "prices": [{}]}}, {{"$type": "AdventureSurvivor", "items": [{}]}}])",
                                    Energy, people));
    Place(9, "Family");
    const int energy = Items(ItemId::Energy);
    InteractionCostVerification& asked = Twin(9).Add<InteractionCostVerification>();
    const Task<bool> paid = asked.CompletionSource.GetTask();
    Frame();
    EXPECT_EQ(paid.Status(), TaskStatus::Cancelled) << "the hero lets go";
    EXPECT_THAT(seen[9], ElementsAre("Failed"));
    // The player can afford the toll here, so unchanged energy shows that the lack of room stops
    // the payment before anything is taken.
    EXPECT_EQ(Items(ItemId::Energy), energy);
    EXPECT_FALSE(Twin(9).Has<InteractionVerifiedCost>());
    EXPECT_TRUE(_controller->TryGetEntity(9)) << "the survivor waits with its people";
}

TEST_F(InteractionSystemsTest, AMarkedPriceIsNotTakenOnceTheInteractionFailed) {
    Place(9, "Toll");
    const int energy = Items(ItemId::Energy);
    // Sets up by hand a twin whose price is already recorded and marked to be taken, but whose
    // interaction has failed. The marker must be used up without the energy changing, so that it
    // cannot charge the player in a later frame.
    Twin(9).Add(InteractionVerifiedCost(city::PriceContext(Twin(9).Get<InteractionCost>().Prices)));
    Twin(9).Add<InteractionFailed>();
    Twin(9).Add<ApplyInteractionVerifiedCost>();
    Frame();
    EXPECT_FALSE(Twin(9).Has<ApplyInteractionVerifiedCost>());
    EXPECT_EQ(Items(ItemId::Energy), energy);
}

TEST_F(InteractionSystemsTest, ARefusedTapIsDroppedAndShowsOnlyTheTextItHas) {
    Place(1, "Sign");
    Place(2, "Gate");
    Twin(1).Add(TapTarget(true));
    Twin(2).Add(TapTarget(true));
    Frame();
    // Even the tap marker is gone by the time of the probe, so a refused tap does not linger into
    // the next frame.
    EXPECT_THAT(seen[1], IsEmpty());
    EXPECT_THAT(seen[2], ElementsAre("Narrative"));
    EXPECT_EQ(Twin(2).TryGet<ShowTooltip>(), nullptr);
}

TEST_F(InteractionSystemsTest, ALogicTapPassesTheRequirementAndADecorWithoutTextAsksToBeUsed) {
    Place(1, "Sign");
    // The same Sign refuses a player's tap in the test above; the different component is what lets
    // this one past the requirement.
    Twin(1).Add(LogicTapTarget(false));
    Frame();
    // A decoration is never readied by the default request.
    EXPECT_THAT(seen[1], ElementsAre("Request"));
    EXPECT_FALSE(Twin(1).Has<LogicTapTarget>());
}

TEST_F(InteractionSystemsTest, ATapShowsTheTooltipUnlessTheEntityIsOccupied) {
    KeepTooltipRequests();
    Place(7, "Cache");
    Place(8, "Cache");
    Twin(8).Add<Busy>();
    // Being the target of a path does not count as occupied, unlike Busy on the other entity, so
    // this one still gets its tooltip.
    Twin(7).Add<PathTarget>();
    Twin(7).Add(TapTarget(true));
    Twin(8).Add(TapTarget(true));
    Frame();
    ASSERT_TRUE(Twin(7).Has<ShowTooltip>());
    EXPECT_TRUE(Twin(7).Get<ShowTooltip>().IsPermanent);
    EXPECT_FALSE(Twin(8).Has<ShowTooltip>());
}

TEST_F(InteractionSystemsTest, ATaskRequestIsClearedAtTheEndOfThePass) {
    Place(7, "Cache");
    Twin(7).Add<AddTaskTarget>();
    Frame();
    EXPECT_FALSE(Twin(7).Has<AddTaskTarget>());
}

} // namespace
} // namespace ember::adventure::test
