/*
 * Moves a test clock and checks the energy count, the published generation state and the saved
 * generation time. A fresh session holds 200 units, above the 30 that generation fills up to, so
 * tests that want units to come first call SpendDownTo(). The last test claims offers through
 * TakeOffer() and counts shop events, which reach the fixture only once it has subscribed itself.
 */
#include "city/economy/EnergyManager.h"
#include "city/screens/popups/FadingPopups.h"
#include "engine/render/Camera.h"
#include "foundation/GlobalEventManager.h"
#include "session/commands/CoreCommands.h"
#include "shop/BankEvents.h"
#include "support/UiTest.h"

namespace ember::city {
namespace {

using namespace session;

class EnergyTest : public test::UiTest, public ISubscriber<shop::OpenBankEvent> {
protected:
    static EnergyManager& Energy() { return GameSession::GetManager<EnergyManager>(); }

    void SpendDownTo(int count) {
        // The command takes a change, not a total: with 200 in store, SpendDownTo(10) applies 10 -
        // 200 = -190.
        ApplyItemsDeltaCommand(ItemId::Energy, count - Energy().EnergyCount(), ItemChangeReason::Adventure).Execute();
        Step();
    }

    void Pass(int seconds) {
        _clock.Advance(seconds);
        Step();
    }

    void TakeOffer() {
        StepSeconds(1);
        Tap(*Ui().TryGetUi<FreeEnergyUI>(), "Claim");
        StepSeconds(1);
    }

    void OnEvent(const shop::OpenBankEvent&) override { ++_shopOpenings; }

    int _shopOpenings = 0;
};

TEST_F(EnergyTest, GeneratesWholeIntervalsUpToTheCap) {
    Pass(500);
    EXPECT_EQ(Energy().EnergyCount(), 200);
    EXPECT_FALSE(Energy().Model().State().Value().State);

    SpendDownTo(10);
    Pass(30);
    EXPECT_EQ(Energy().Model().State().Value(), (EnergyGeneration{true, 50'000}));
    // A unit takes 80 s: 30 s have passed and 50 are left. The 250 s since the spending hold three
    // units and 10 s more, and the countdown starts again from the full 80'000.
    Pass(220);
    EXPECT_EQ(Energy().EnergyCount(), 13);
    EXPECT_EQ(Energy().Model().State().Value(), (EnergyGeneration{true, 80'000})) << "the 10 s left over are dropped";

    RestartGame();
    Pass(100'000);
    EXPECT_EQ(Energy().EnergyCount(), 30);
    EXPECT_FALSE(Energy().Model().State().Value().State);
    EXPECT_EQ(Progress().EnergyState.LastEnergyGenerationTime, 0);
}

TEST_F(EnergyTest, AFullStoreStartsAgainWithNoUnitOnItsWay) {
    Pass(500);
    ASSERT_EQ(Energy().EnergyCount(), 200);
    ASSERT_EQ(Progress().EnergyState.LastEnergyGenerationTime, 0);

    RestartGame();
    EXPECT_EQ(Progress().EnergyState.LastEnergyGenerationTime, 0);
    Pass(1);
    EXPECT_FALSE(Energy().Model().State().Value().State);
    EXPECT_EQ(Progress().EnergyState.LastEnergyGenerationTime, 0);
}

TEST_F(EnergyTest, InfiniteEnergyCountsAsFull) {
    SpendDownTo(10);
    ChangeProgress(
        [](auto& progress) { progress.ItemsState.AddInfinite(ItemId::Energy, 600, ItemChangeReason::Cheat); });
    Pass(300);
    EXPECT_FALSE(Energy().Model().State().Value().State);

    // 601 s in all, just past the 600 s of infinite energy. The count is still 10, so that time
    // earned no units.
    Pass(301);
    EXPECT_EQ(Energy().EnergyCount(), 10);
    EXPECT_TRUE(Energy().Model().State().Value().State);
}

TEST_F(EnergyTest, FreeClaimsComeBeforeTheShop) {
    GlobalEventManager::Subscribe(*this);
    SceneObject::Create("Camera")->AddComponent<Camera>()->SetMain(true);
    int offers = 0;
    EXPECT_TRUE(Energy().TryShowFreeEnergy([&] { offers += 1; }));
    // A second request while the offer is up returns true as well, but its callback is not run:
    // offers ends at 1, not 101.
    EXPECT_TRUE(Energy().TryShowFreeEnergy([&] { offers += 100; }));
    TakeOffer();
    EXPECT_EQ(offers, 1);

    // Two more claims make three, at 50 each: 200 + 150 = 350.
    for (int claim = 1; claim < 3; ++claim) {
        Energy().HandleLackOfEnergy();
        TakeOffer();
    }
    EXPECT_EQ(Energy().EnergyCount(), 350);
    EXPECT_EQ(_shopOpenings, 0);
    Energy().HandleLackOfEnergy();
    EXPECT_EQ(_shopOpenings, 1);
}

} // namespace
} // namespace ember::city
