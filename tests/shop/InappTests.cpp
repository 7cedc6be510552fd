/*
 * Follows an in-app purchase from the request to the store's completion and checks that the save
 * file is ahead of the store at each step. A request records the rewards under the product's id
 * before the payment starts; the store's report then grants them, saves, and only then completes
 * the purchase. The scripted store reads the file at both moments, so a wrong order shows up in
 * its notes. Entering a city triggers whatever is still pending.
 */
#include "shop/store/InappManager.h"

#include "city/economy/CityResourceRewards.h"
#include "city/economy/CityState.h"
#include "city/root/CityGameStates.h"
#include "foundation/FileStorageUtils.h"
#include "session/Constants.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"
#include "session/progress/ProgressFile.h"
#include "support/UiTest.h"
#include "ui/screens/NoInternetUI.h"

#include <gmock/gmock.h>

namespace ember::shop {
namespace {

using namespace session;
using testing::Contains;
using testing::HasSubstr;

constexpr char Pack[] = "gems_80";

// Reads the disk and not the progress in memory, since only the disk outlives a crash.
std::unique_ptr<PlayerProgress> Saved() {
    return ParsePlayerProgress(FileStorageUtils::LoadTextFile(Constants::GetPlayerProgressPath()).value());
}

// Notes what the save file held whenever it was spoken to.
struct ScriptedStore : IStore {
    bool IsReachable() const override { return reachable; }
    void Initialize(std::vector<ProductDefinition>, Handle<IStoreListener> to) override {
        listener = to;
        ++starts;
    }
    std::optional<std::string> LocalizedPrice(std::string_view id) const override {
        // One product has a price, so others show what the manager does without one.
        return id == Pack ? std::optional<std::string>("1 €") : std::nullopt;
    }
    void InitiatePurchase(std::string id) override {
        recordedAtStart.push_back(Saved()->InappsState.GetReferrer(id) != nullptr);
    }
    void CompletePurchase(const Purchase&) override {
        gemsAtCompletion.push_back(Saved()->ItemsState.GetItemCount(ItemId::Gem));
    }

    bool reachable = true;
    int starts = 0;
    Handle<IStoreListener> listener;
    std::vector<bool> recordedAtStart;
    std::vector<int> gemsAtCompletion;
};

class InappTest : public test::UiTest {
protected:
    InappTest() { Connect(); }

    // Called again after RestartGame, which leaves the new session in need of a store and manager.
    void Connect() {
        _store = std::make_shared<ScriptedStore>();
        GameSession::AddManager<InappManager>(_store);
    }
    void Ready() {
        _store->listener->OnInitialized();
        EnterCity();
    }
    static void EnterCity() {
        city::CityGameState city("city1");
        GlobalEventManager::Publish(OnGameStateEnterFinishedEvent{&city, nullptr});
    }
    static std::shared_ptr<RewardBase> Gems(int count) { return std::make_shared<RewardItem>(ItemId::Gem, count); }
    static void Ask(Rewards rewards, std::string id = Pack) {
        GlobalEventManager::Publish(InitiateInAppPurchaseActionEvent{id, "bank", "small", rewards});
    }
    void Report(std::string id = Pack) { _store->listener->ProcessPurchase({id, "t1"}); }
    static int Owned() { return Progress().ItemsState.GetItemCount(ItemId::Gem); }

    std::shared_ptr<ScriptedStore> _store;
};

TEST_F(InappTest, TheFileIsAheadOfTheStoreAtEveryStepAndTheLaterRecordCounts) {
    Ready();
    Ask({Gems(1)});
    Ask({Gems(80)});
    EXPECT_EQ(_store->recordedAtStart, std::vector({true, true}));
    Report();
    Report();
    // The second request replaced the first: 100 + 80 = 180, not 181. The repeated report is
    // completed too but pays nothing, as the record is gone.
    EXPECT_EQ(_store->gemsAtCompletion, std::vector({180, 180}));
    EXPECT_FALSE(Progress().InappsState.GetReferrer(Pack));
}

TEST_F(InappTest, AReportAfterARestartWaitsForACity) {
    Ready();
    Ask({Gems(80)});
    RestartGame();
    Connect();
    // Without a city the report is only held: nothing is paid and the store is not told that it is
    // complete.
    Report();
    EXPECT_EQ(Owned(), 100);
    EXPECT_TRUE(_store->gemsAtCompletion.empty());
    EnterCity();
    EXPECT_EQ(_store->gemsAtCompletion, std::vector({180}));
}

TEST_F(InappTest, AGrantThatFailsMidwayStaysPendingAndPaysNothingTwice) {
    Ready();
    // The city2 reward fails while that city is locked. The 80 gems before it are already paid,
    // and the last gem is not.
    Ask({Gems(80), std::make_shared<city::CityHeroExpReward>("city2", 5), Gems(1)});
    Report();
    EXPECT_THAT(_log.TakeErrors(), Contains(HasSubstr("stays pending")));
    Ask({Gems(80)});
    EXPECT_EQ(_store->recordedAtStart.size(), 1u) << "a second payment would replace the record";
    EXPECT_EQ(Owned(), 180);
    EXPECT_TRUE(_store->gemsAtCompletion.empty());

    ChangeProgress([](PlayerProgress& progress) { progress.CitiesState.Unlock("city2"); });
    EnterCity();
    // The retry goes on from the reward that failed: 180 + 1 = 181. Starting over would have given
    // 261.
    EXPECT_EQ(_store->gemsAtCompletion, std::vector({181}));
    _log.TakeErrors();
}

TEST_F(InappTest, WhatCannotBeRecordedIsNeitherStartedNorCompleted) {
    Ready();
    Ask({Gems(80)}, "unknown");
    Report("unknown");
    // One error for the request and one for the report.
    EXPECT_EQ(_log.TakeErrors().size(), 2u);

    Ask({Gems(80)});
    GameSession::GetManager<PlayerProgressSaveLocalManager>().ForbidSaving();
    Ask({Gems(500)}, "gems_500");
    Report();
    EnterCity();
    // The recorded pack is granted in memory, but as it cannot be saved the store never hears of
    // completion. Entering the city does not pay it again, and "gems_500" was not started at all.
    EXPECT_EQ(Owned(), 180);
    EXPECT_EQ(_store->recordedAtStart.size(), 1u);
    EXPECT_TRUE(_store->gemsAtCompletion.empty());
    _log.TakeErrors();
}

TEST_F(InappTest, AFailureDropsTheRecordAndIsAnErrorUnlessThePlayerCancelled) {
    Ready();
    for (const auto reason : {PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined}) {
        Ask({Gems(80)});
        _store->listener->OnPurchaseFailed({Pack, "t1"}, reason);
        EXPECT_FALSE(Progress().InappsState.GetReferrer(Pack));
    }
    // Both failures drop the record, but the cancelled one leaves no error.
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre("Purchase Failed t1 reason PaymentDeclined"));
    EXPECT_TRUE(Ui().IsUiShown<ui::NoInternetUI>());
}

TEST_F(InappTest, AStoreThatIsNotReadyShowsDefaultPricesAndIsStartedAgain) {
    const auto& manager = GameSession::GetManager<InappManager>();
    EXPECT_EQ(manager.GetPrice("gems_500"), "4.99$");
    Ask({Gems(80)});
    Ready();
    EXPECT_EQ(manager.GetPrice(Pack), "1 €");
    // Once the store is ready the default price no longer stands in for one that the store lacks.
    EXPECT_EQ(manager.GetPrice("gems_500"), "");
    _store->reachable = false;
    Ask({Gems(80)});
    // Connecting is the first start; the request before the store was ready and the one while it
    // was unreachable add two more. Neither starts a payment.
    EXPECT_EQ(_store->starts, 3);
    EXPECT_TRUE(_store->recordedAtStart.empty());
    _store->listener->OnInitializeFailed(InitializationFailureReason::AppNotKnown, "who?");
    // A failed start takes back the readiness gained earlier.
    EXPECT_FALSE(manager.IsInited());
    EXPECT_EQ(_log.TakeErrors().size(), 2u);
}

} // namespace
} // namespace ember::shop
