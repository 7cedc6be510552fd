/*
 * Runs the whole game on a copy of a saved one and checks buying, chests and the shop's windows
 * from the outside. Rules are tested by giving commands directly, the screens by tapping paths
 * such as "BankUI/Silver" and waiting for what appears. Progress is shared by both ways, so gem
 * and shard counts tell whether something was really bought. The saved game begins with 100 gems,
 * and a silver chest costs 40.
 */
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/config/HeroCollectionConfig.h"
#include "city/economy/CityState.h"
#include "city/economy/RunningCities.h"
#include "drive/Driver.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "foundation/SceneExtensions.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/InternalInputBlockerManager.h"
#include "session/commands/CoreCommands.h"
#include "session/progress/PlayerProgress.h"
#include "shop/BankCommands.h"
#include "shop/GachaCommands.h"
#include "shop/GachaConfig.h"
#include "shop/screens/BankUI.h"
#include "shop/screens/ConfirmPopups.h"
#include "shop/screens/GachaViews.h"
#include "support/AwayReport.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

#include <gtest/gtest.h>

#include <map>

namespace ember::shop {
namespace {

using namespace session;

// The real game, in its first city, past the tutorial.
class ShopTest : public testing::Test {
protected:
    ShopTest() {
        // The report on the time away is dealt with first, and then the main screen's shop button
        // can be awaited.
        test::ClaimAwayReport(_game);
        _game.Await("CityMainUI/Shop");
    }

    static std::string Kept(const test::TemporaryFolder& data) {
        // The copy must be in place before the driver starts on this folder, so it is made inside
        // the driver's own initializer.
        data.CopyFrom(test::TutorialDoneGame);
        return data.Path();
    }

    static ui::UiManager& Ui() { return GameSession::GetUiManager(); }
    static int Count(ItemId item) { return GameSession::GetPlayerProgress().ItemsState.GetItemCount(item); }
    static void AddGems(int delta) { ApplyItemsDeltaCommand(ItemId::Gem, delta, ItemChangeReason::Cheat).Execute(); }
    static bool IsInputBlocked() { return GameSession::GetManager<InternalInputBlockerManager>().IsLocked(); }

    // Only asks whether the command would be allowed; nothing is paid or granted.
    static PreconditionResult Verdict(const BaseCommand& command) {
        PreconditionResult result{};
        command.Check(result);
        return result;
    }

    void OpenShop(const OpenBankEvent& request = {}) {
        GlobalEventManager::Publish(request);
        _game.Await("BankUI/Close");
        _game.Wait(0.6);
    }

    // Declared before _game, which needs the folder from its start to its end: members are built
    // in this order and destroyed in reverse.
    test::TemporaryFolder _data;
    drive::Driver _game{{.contentFolders = {"content"}, .dataFolder = Kept(_data)}};
};

TEST_F(ShopTest, ThePriceExactlyIsEnoughAndTheCooldownEndsOnTheSecond) {
    using enum PreconditionResult;
    // Products paid with real money are unknown to the command that sells for gems, though the
    // bank's own check finds them.
    EXPECT_EQ(Verdict(BuyBankItemCommand("gems_small")), BankItemNotExist);
    EXPECT_EQ(BankRequirementChecks::BankInAppExists("gems_small"), Ok);
    EXPECT_EQ(Verdict(ClaimGachaForGemsCommand("city2_silver", "city1")), GachaConfigNotExistInCity);

    // 100 - 61 = 39, one gem short of the price. The next gem makes exactly 40, and the purchase
    // leaves 0.
    AddGems(-61);
    EXPECT_EQ(Verdict(ClaimGachaForGemsCommand("city1_silver", "city1")), NotEnoughItems);
    AddGems(1);
    ClaimGachaForGemsCommand("city1_silver", "city1").Execute();
    EXPECT_EQ(Count(ItemId::Gem), 0);
    EXPECT_EQ(Verdict(BuyBankItemCommand("energy_small")), NotEnoughItems);

    ClaimGachaForFreeCommand free("city1_wooden", "city1");
    free.Execute();
    const GachaConfig& chest = *GachaHelper::GetGachaConfig("city1_wooden", "city1");
    EXPECT_EQ(GachaHelper::SecondsUntilFree(chest), 600);
    // Stops about ten seconds before the 600 are over, so that the last seconds pass in running
    // frames.
    _game.Away(590);
    _game.Await("CityMainUI/Shop");
    // Looks the chest up at each call and does not reuse the reference taken before the absence.
    const auto left = [] {
        return GachaHelper::SecondsUntilFree(*GachaHelper::GetGachaConfig("city1_wooden", "city1"));
    };
    _game.WaitUntil([&] { return left() == 1; }, "the last second");
    // With one second left the claim is still refused; at 0 it is allowed.
    EXPECT_EQ(Verdict(free), GachaFreeCooldownIsNotOk);
    _game.WaitUntil([&] { return left() == 0; }, "the end");
    EXPECT_EQ(Verdict(free), Ok);
}

// A chest sold only for gems has no cooldown: were it taken for one of zero seconds, it would be free every frame.
TEST_F(ShopTest, AChestSoldOnlyForGemsIsNeverFree) {
    // Adds up the shards of all heroes, since a chest may give them to any of them.
    const auto shards = [] {
        int total = 0;
        for (const auto& [guid, owned] :
             GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState()->GetHeroesState().Shards)
            total += owned.Total;
        return total;
    };
    const int before = shards();
    ClaimGachaForFreeCommand free("city1_silver", "city1");
    EXPECT_EQ(Verdict(free), PreconditionResult::GachaFreeCooldownIsNotOk);
    // A day is far longer than the wooden chest's 600 seconds, so a refusal after it cannot be an
    // ordinary cooldown.
    _game.Away(86400);
    _game.Await("CityMainUI/Shop");
    EXPECT_EQ(Verdict(free), PreconditionResult::GachaFreeCooldownIsNotOk);
    EXPECT_FALSE(free.TryExecute());
    EXPECT_EQ(shards(), before);
    // The chest that has a free claim still gives it.
    EXPECT_TRUE(ClaimGachaForFreeCommand("city1_wooden", "city1").TryExecute());
    // Proves that a granted claim does move the sum, without which the equality above would mean
    // little.
    EXPECT_GT(shards(), before);
}

// The free claim waits for the cooldown after the last claim by the clock, and its timer shows that wait even when
// the clock has been set back past the claim.
TEST_F(ShopTest, AClockSetBackLengthensTheWaitForAFreeChest) {
    ClaimGachaForFreeCommand("city1_wooden", "city1").Execute();
    _game.Away(-86400);
    // The city's record and configuration are needed for the lookup below, so both the progress
    // and the running city are awaited.
    _game.WaitUntil(&GameSession::HasPlayerProgress, "the progress");
    _game.WaitUntil([] { return GameSession::GetManager<city::RunningCities>().Find("city1"); }, "the city");
    const int64_t left = GachaHelper::SecondsUntilFree(*GachaHelper::GetGachaConfig("city1_wooden", "city1"));
    // The claim now lies a day ahead of the clock: 86400 + 600 = 87000 seconds. Up to five may
    // have gone by while the game was starting.
    EXPECT_GE(left, 86400 + 600 - 5);
    EXPECT_LE(left, 86400 + 600);
    EXPECT_EQ(Verdict(ClaimGachaForFreeCommand("city1_wooden", "city1")), PreconditionResult::GachaFreeCooldownIsNotOk);
}

// Too few gems leave the chest's Buy as it is: a press buys nothing, and the popup stays open.
TEST_F(ShopTest, AChestsBuyWithTooFewGemsStaysAndDoesNothing) {
    OpenShop();
    // Takes exactly what is owned, so the count is 0 whatever it was before.
    AddGems(-Count(ItemId::Gem));
    _game.Await("BankUI/Silver");
    _game.Tap("BankUI/Silver");
    _game.Await("GachaConfirmPopup/Buy");
    const auto button = TransformExtensions::GetComponentInChild<ui::UniversalButton>(
        Ui().TryGetUi<ConfirmPopupBase>()->Owner(), "Frame/Window/Buttons/Buy");
    ASSERT_TRUE(button);
    // The button is not greyed out; the refusal has to come from the press itself.
    EXPECT_TRUE(button->Enabled());
    const int claims = GachaHelper::GetGachaState("city1_silver", "city1")->ClaimedTimes();
    _game.Tap("GachaConfirmPopup/Buy");
    // Gives a popup that wrongly began to close the time to disappear before it is looked for.
    _game.Wait(1);
    EXPECT_TRUE(Ui().IsUiShown<GachaConfirmPopup>());
    EXPECT_EQ(GachaHelper::GetGachaState("city1_silver", "city1")->ClaimedTimes(), claims);
    EXPECT_EQ(Count(ItemId::Gem), 0);
}

// A chest of a city that the player has not reached takes no gems: the claim fails before anything is paid.
TEST_F(ShopTest, AChestOfACityNotReachedTakesNoGems) {
    test::LogCapture log;
    // Loading the configuration alone makes the chest known, while the progress still has no
    // record of the city.
    const Task<const city::CityConfig*> load = GameSession::GetConfigs().AllCitiesConfig().LoadCityConfig("city2");
    _game.WaitUntil([&] { return !load.IsPending(); }, "the second city's configuration");
    ASSERT_FALSE(GameSession::GetPlayerProgress().CitiesState.GetCityState("city2"));
    const int gems = Count(ItemId::Gem);
    ClaimGachaForGemsCommand claim("city2_silver", "city2");
    // The check passes, so what stops the claim has to be the execution, and it must do so before
    // the gems are taken.
    ASSERT_EQ(Verdict(claim), PreconditionResult::Ok);
    EXPECT_FALSE(claim.TryExecute());
    EXPECT_EQ(Count(ItemId::Gem), gems);
    EXPECT_TRUE(claim.Granted().empty());
    EXPECT_FALSE(log.TakeErrors().empty()) << "the command's failure is logged";
}

TEST_F(ShopTest, AChestNamesTheHeroesWhoseShardsItGave) {
    const city::CityConfig& city = GameSession::GetConfigs().AllCitiesConfig().Get("city1");
    // Twelve claims at 40 gems cost 480, so the purse of 1100 cannot run dry.
    AddGems(1000);
    std::map<std::string, int> shown;
    for (int claim = 0; claim < 12; ++claim) {
        ClaimGachaForGemsCommand command("city1_silver", "city1");
        command.Execute();
        // Counts are read from the text shown to the player, and a hero drawn several times is
        // summed under one name.
        for (const RewardDescription& reward : command.Granted())
            shown[reward.Name()] += std::stoi(reward.CountText().GetLocalizedText());

        const auto& owned = GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState()->GetHeroesState();
        ASSERT_FALSE(owned.Shards.empty());
        // Compares what was shown so far with what is owned after each claim. It holds only
        // because the saved game starts without shards.
        for (const auto& [guid, shards] : owned.Shards)
            ASSERT_EQ(shown[city.HeroCollection()->GetHeroConfig(guid)->NameTextId()], shards.Total) << guid;
    }
}

TEST_F(ShopTest, APopupThatIsLeavingSellsNothingMore) {
    OpenShop();
    for (const auto& [card, popup, gemsLeft] :
         {std::tuple{"BankUI/energy_small", "IngameConfirmPopup", 75}, {"BankUI/Silver", "GachaConfirmPopup", 35}}) {
        // Each round starts from the open shop, so the second card is awaited after the first
        // popup has gone.
        _game.Await(card);
        _game.Tap(card);
        const std::string buy = std::string(popup) + "/Buy";
        _game.Await(buy);
        // Enough for a second purchase, so one made by a late press would not be refused for lack
        // of gems and would show in the count.
        AddGems(100);
        const auto button = TransformExtensions::GetComponentInChild<ui::UniversalButton>(
            Ui().TryGetUi<ConfirmPopupBase>()->Owner(), "Frame/Window/Buttons/Buy");
        int presses = 0;
        button->OnClickEvent += [&presses](ui::UniversalButton&) { ++presses; };
        // The comma expression presses the button and then yields false, so it is pressed at every
        // check until the popup is destroyed and the handle turns empty.
        _game.WaitUntil([&] { return !button || (button->Press(), false); }, "the popup's end");
        // More than one press must have landed, or nothing was tried on the popup while it was
        // leaving.
        EXPECT_GT(presses, 1);
        AddGems(-100);
        EXPECT_EQ(Count(ItemId::Gem), gemsLeft);
    }
}

TEST_F(ShopTest, TheShopClosesOnceWhenThePlayerHasEnoughAndNeverKeepsTheInput) {
    int closings = 0;
    OpenShop({.CheckAutoCompleteBank = [] { return Count(ItemId::Gem) >= 110; },
              .OnBankClose = [&closings] { ++closings; },
              .GroupId = BankGroupId::Inapp});
    _game.Await("BankUI/gems_large");
    // 105 gems are under the 110 asked for, so the shop stays open.
    AddGems(5);
    _game.Wait(1);
    EXPECT_EQ(closings, 0);
    AddGems(5);
    // The first five gems reach 110 and begin the closing; these make it 115 while it is under way
    // and must not begin a second one.
    AddGems(5);
    // Input is blocked from the moment the closing begins, before another frame has run.
    EXPECT_TRUE(IsInputBlocked());
    _game.Wait(1);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(Ui().IsUiShown<BankUI>());

    OpenShop();
    GlobalEventManager::Publish(SnapToBankToGroupEvent{BankGroupId::Inapp});
    Ui().TryGetUi<BankUI>()->TweenOutAndClose().Forget();
    // Cuts off the snap and the closing just started, with no frame between. Whatever block they
    // hold must be released even though they never finish.
    Ui().CloseAllOpenedUI();
    _game.Wait(0.1);
    EXPECT_FALSE(IsInputBlocked());
}

TEST_F(ShopTest, ADrawsBackdropShowsItsRarityAndTheCurrencies) {
    const auto model = std::make_shared<GachaClaimUIModel>(*GachaHelper::GetGachaConfig("city1_silver", "city1"));
    // The task is let go because the test waits for the window's own contents instead.
    Ui().GetOrCreateUiAsync<GachaClaimUI>(model).Forget();
    _game.Await("GachaClaimUI/Gems");
    // Opening the window from a configuration claims nothing, so the gems are still 100.
    _game.Expect("GachaClaimUI/Gems", "100");
    EXPECT_EQ(TransformExtensions::GetComponentInChild<Image>(Ui().TryGetUi<GachaClaimUI>()->Owner(), "Backdrop")
                  ->GetSprite()
                  ->Key(),
              "Icons/Rarities/EpicBackground");
}

} // namespace
} // namespace ember::shop
