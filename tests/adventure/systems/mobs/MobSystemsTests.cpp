/*
 * Places creatures on a land, puts them by hand into a stage of their interaction, runs the
 * systems over them and reads the components that are left. An extra system at the end of the
 * order records which creatures still carry a verified interaction when the pass is over. That
 * record is static, so the fixture empties it before the systems start.
 */
#include "adventure/systems/mobs/MobSystems.h"

#include "adventure/systems/AdventureWorldFixture.h"
#include "city/economy/CityPrices.h"
#include "session/Price.h"

#include <gtest/gtest.h>

namespace ember::adventure {
namespace {

// Notes the creatures whose interaction is verified at the end of the pass, where the outcome would take them.
class VerifiedProbe final : public BaseReactiveSystem {
public:
    // The systems are made by a factory function and the tests never hold the instance, so the ids
    // are kept in a static, which outlives a single test.
    static inline std::vector<int> Seen;

private:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<AdventureMob>().Include<InteractionVerified>();
    }
    void Execute(Entity& entity) override { Seen.push_back(entity.Id()); }
};

std::unique_ptr<BaseAdventureSystem> MakeProbe() {
    return std::make_unique<VerifiedProbe>();
}

class Mobs : public test::AdventureWorld {
protected:
    Mobs() {
        VerifiedProbe::Seen.clear();
        // The standard order is copied so that the probe can go last, after each real system has
        // had its turn in the pass.
        _systems.assign(AdventureSystemsOrder().begin(), AdventureSystemsOrder().end());
        _systems.push_back({"VerifiedProbe", MakeProbe});
        Start(_systems);
        Frame();
    }

    std::vector<AdventureSystemEntry> _systems;
};

// Puts all the items into one compound price, so a single entry of a cost can ask for several
// things at once, such as one gem and five energy.
std::shared_ptr<const city::ICityPrice> Items(std::vector<session::Price> items) {
    auto price = std::make_shared<session::CompoundPrice>();
    for (const session::Price& item : items)
        price->AddPriceItem(item);
    return std::make_shared<city::CityItemPrice>(price);
}

// Entries are tried in order and their energy is not summed: the gem entry is passed over, the
// second gives 5, and the 7 of the third is never reached.
TEST(MobEnergyCost, IsTheEnergyOfTheFirstItemPriceThatAsksForIt) {
    World world;
    Entity& mob = world.CreateEntity();
    EXPECT_EQ(MobStartBattleSystem::GetEnergyCost(mob), 0) << "no price";
    InteractionCost cost;
    cost.Prices = {Items({{session::ItemId::Gem, 2}}), Items({{session::ItemId::Gem, 1}, {session::ItemId::Energy, 5}}),
                   Items({{session::ItemId::Energy, 7}})};
    mob.Add(cost);
    EXPECT_EQ(MobStartBattleSystem::GetEnergyCost(mob), 5);
    // Only the two gems are left, so there is a price but no energy in it; adding the cost again
    // replaces the one the creature had.
    cost.Prices.erase(cost.Prices.begin() + 1, cost.Prices.end());
    mob.Add(cost);
    EXPECT_EQ(MobStartBattleSystem::GetEnergyCost(mob), 0);
}

TEST_F(Mobs, AWonBattleVerifiesTheCreatureForTheOutcomeAndALostOneLeavesItReady) {
    // Held by handle because the outcome may destroy the entity during the pass; the lost one
    // stays, so a plain reference will do.
    const Handle<Entity> won = &Place(1, {1, 1}, true, AdventureMob());
    Entity& lost = Place(2, {3, 1}, true, AdventureMob());
    for (Entity* mob : {won.Get(), &lost}) {
        mob->Add<InteractionLocked>();
        mob->Add<MobBattle>();
    }
    won->Add(MobBattleResult(true));
    lost.Add(MobBattleResult(false));
    _ecs->Update();
    // Exactly one entry: creature 1 was verified once, and creature 2, whose battle was lost, not
    // at all.
    EXPECT_EQ(VerifiedProbe::Seen, std::vector<int>{1}) << "the start of a battle does not take it again";
    EXPECT_TRUE(!won || won->Has<Removed>()) << "the outcome takes the beaten creature away";
    EXPECT_FALSE(lost.Has<MobBattle>());
    EXPECT_FALSE(lost.Has<InteractionLocked>());
    EXPECT_FALSE(lost.Has<Removed>());
}

// The close of a leaving creature's tooltip asks for its marker again; nothing is shown over what is going.
TEST_F(Mobs, OneOnItsWayOutIsNotShownItsMarkerAgain) {
    Entity& mob = Place(1, {1, 1}, true, AdventureMob());
    _ecs->Update();
    // Without a marker shown here first, its absence at the end would prove nothing.
    ASSERT_TRUE(mob.Has<ShowMarker>());
    // Its tooltip opens and holds the marker back.
    mob.Remove<ShowMarkerRequest>();
    mob.Add<HideMarker>();
    mob.Remove<ShowMarker>();
    _ecs->Update();

    // It leaves as the tooltip closes.
    mob.Add<Removed>();
    // The request is back and the hold is taken off, so Removed is what must keep the marker away.
    mob.Add<ShowMarkerRequest>();
    mob.Remove<HideMarker>();
    _ecs->Update();
    EXPECT_FALSE(mob.Has<ShowMarker>());
}

TEST_F(Mobs, AFightOutOfReachWaitsItsTurnBehindTheQueuedWork) {
    Place(1, {5, 1}, true, HeroesRequirement());
    // Starting the task of the first target keeps the queue occupied when the creature's request
    // comes in.
    _tasks->StartTask(1);
    Entity& mob = Place(2, {1, 1}, false, AdventureMob());
    mob.Add<AddTaskTarget>();
    mob.Add<InteractionRequest>();
    _ecs->Update();
    ASSERT_TRUE(mob.Has<TaskTarget>());
    EXPECT_EQ(std::static_pointer_cast<TasksManager::Task>(mob.Get<TaskTarget>().Task)->Type,
              TasksManager::TaskType::Default);
    // The lock belongs to a fight that has begun, and this one is only queued.
    EXPECT_FALSE(mob.Has<InteractionLocked>());
}

TEST_F(Mobs, ABattleThatCannotRunLeavesTheCreatureToBeFoughtAgain) {
    Entity& mob = Place(1, {1, 1}, true, AdventureMob());
    mob.Add<InteractionRequest>();
    // The creature is within reach, so the request gets as far as starting the battle in this one
    // pass and fails there, leaving neither a battle nor a lock behind.
    _ecs->Update();
    EXPECT_EQ(_log.TakeErrors().size(), 1u) << "no city to fight from";
    EXPECT_FALSE(mob.Has<MobBattle>());
    EXPECT_FALSE(mob.Has<InteractionLocked>());
    EXPECT_TRUE(VerifiedProbe::Seen.empty());

    // A verification that arrives while a battle runs starts no second one.
    mob.Add<MobBattle>();
    mob.Add<InteractionVerified>();
    _ecs->Update();
    // The probe runs last, so an empty record means that the verification was used up earlier in
    // the pass.
    EXPECT_TRUE(VerifiedProbe::Seen.empty());
    EXPECT_FALSE(mob.Has<InteractionLocked>());
}

} // namespace
} // namespace ember::adventure
