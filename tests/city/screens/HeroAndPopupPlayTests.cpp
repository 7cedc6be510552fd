/*
 * Plays the hero screens, the inventory, the offline report and the offer of free energy in the
 * running game. The hero tests hand out shards as rewards and walk from the main screen to a
 * hero's page, where each step waits for the part it is about to tap. The popup tests change
 * stocks or open a popup from code, then watch its figures, the events it sends or the energy it
 * gives.
 */
#include "adventure/SearchResourceEvent.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/economy/CityHeroShardRewards.h"
#include "city/economy/CityPrices.h"
#include "city/economy/EnergyManager.h"
#include "city/screens/BuildingScreenTest.h"
#include "city/screens/heroes/CityHeroUIWrapper.h"
#include "city/screens/popups/OfflineReportUI.h"
#include "city/simulation/City.h"
#include "city/viewmodels/ViewModelTest.h"
#include "tutorial/TutorCommands.h"

namespace ember::city {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class HeroScreenTest : public BuildingScreenTest {
protected:
    // The hero goes by its configuration's id here, such as "woodcutter" or "tracker", while
    // OpenHero takes the name of its entry in the list, such as "Woodcutter".
    void GiveShards(const std::string& hero, int count) {
        tutorial::TutorApplyRewardCommand(std::make_shared<CityHeroShardReward>("city1", hero, count)).Execute();
        Settle();
    }

    // Waits for the part first, since it often lies on a screen that the step before has only
    // begun to open.
    void Press(std::string_view name) {
        _game->Await(name);
        Tap(name);
    }

    void OpenHero(const std::string& name) {
        Press("CityMainUI/Heroes");
        Press("AllHeroesUI/" + name);
        _game->Await("HeroUI/Next");
    }
};

using CityPopupTest = BuildingScreenTest;

TEST_F(HeroScreenTest, FromASaveWithShardsAHeroIsLevelledAndGradedUp) {
    // Seven shards pay for one grade, which costs six, and leave one of the eight that the next
    // costs.
    GiveShards("woodcutter", 7);
    SetStock("HeroExp", 1000);
    _game->Away(1);
    // The report on the absence has to be claimed before the main screen's buttons can be used.
    test::ClaimAwayReport(*_game);

    OpenHero("Woodcutter");
    _game->Expect("HeroUI/Level", "Lv. 1 / 5");
    _game->Expect("HeroUI/Health", "127");
    _game->Expect("HeroUI/Workplace", "Lumber Camp");
    // Four presses lead from level 1 to 5, the cap of the first grade, where the button asks for a
    // grade instead.
    for (int level = 1; level < 5; ++level)
        Press("HeroUI/LevelUp");
    _game->Expect("HeroUI/Level", "Lv. 5 / 5");
    _game->Expect("HeroUI/Health", "160");
    _game->Expect("HeroUI/LevelUp", "Needs a higher grade");

    Press("HeroUI/GradeUp");
    _game->Await("GradeUpHeroUI/Confirm");
    _game->Expect("GradeUpHeroUI/Cap/To", "Lv. 10");
    _game->Expect("GradeUpHeroUI/Health/Squad/From", "320");
    _game->Expect("GradeUpHeroUI/Shards", "7/6");
    Tap("GradeUpHeroUI/Confirm");
    // The window stays open after a grade and moves on to the next one: the cap to come goes from
    // 10 to 15 and the shards from 7/6 to 1/8.
    _game->Expect("GradeUpHeroUI/Cap/To", "Lv. 15");
    _game->Expect("GradeUpHeroUI/Shards", "1/8");
    // One shard of eight cannot pay, so this second press must change nothing; the cap of 10 at
    // the end shows that it did not.
    Tap("GradeUpHeroUI/Confirm");

    _game->PressKey(Key::Escape);
    _game->AwaitGone("GradeUpHeroUI/Window");
    Press("HeroUI/LevelUp");
    _game->Expect("HeroUI/Level", "Lv. 6 / 10");
}

TEST_F(HeroScreenTest, TheArrowsWrapRoundPastHiddenHeroesAndALockedOneIsUnlockedInPlace) {
    OpenHero("Woodcutter");
    // Hidden only once the hero's page is open, so the arrows have to pass over it as they go.
    Core().GetCity().Config().Heroes[1].SetHidden(true);
    // Back from the first hero round to the last, forward again to the one opened at the start,
    // then on past the hidden one.
    const std::pair<const char*, const char*> walk[] = {
        {"HeroUI/Previous", "Doctor Voss"}, {"HeroUI/Next", "Brenna"}, {"HeroUI/Next", "Aila"}};
    for (const auto& [arrow, name] : walk) {
        Tap(arrow);
        _game->Expect("HeroUI/Title", name);
    }
    // A hero still locked is shown at its highest level, with no button to raise it and no
    // workplace. The ten shards below unlock it, and the same page then shows it at level 1.
    _game->Expect("HeroUI/Level", "Lv. 50 / 50");
    EXPECT_FALSE(_game->IsVisible("HeroUI/LevelUp"));
    EXPECT_FALSE(_game->IsVisible("HeroUI/Workplace"));

    GiveShards("tracker", 10);
    _game->Await("NewHeroUI/Welcome");
    _game->Expect("NewHeroUI/Name", "Aila");
    Tap("NewHeroUI/Welcome");
    _game->Expect("HeroUI/Level", "Lv. 1 / 5");
    EXPECT_TRUE(_game->IsVisible("HeroUI/LevelUp"));
}

TEST_F(HeroScreenTest, ALockedHeroCannotBeRaisedAndAnUnknownOneCannotBeShown) {
    // Called without a screen, to show that the wrapper itself refuses. A locked hero can be
    // wrapped and throws when it is raised; an unknown id throws on creation.
    const auto doctor = ICityHeroUIWrapper::Create(Core(), "doctor");
    EXPECT_FALSE(doctor->CanGradeUp().Value());
    EXPECT_THAT([&] { doctor->LevelUp(); }, ThrowsMessage<Error>(HasSubstr("Can't level up locked hero doctor")));
    EXPECT_THAT([&] { doctor->GradeUp(); }, ThrowsMessage<Error>(HasSubstr("Can't grade up locked hero doctor")));
    EXPECT_THAT([] { ICityHeroUIWrapper::Create(Core(), "cook"); },
                ThrowsMessage<Error>(HasSubstr("Hero not found: cook")));
}

TEST_F(CityPopupTest, TheInventoryFollowsTheStoresAndShowsWhatTheFurnaceBurns) {
    Upgrade("Train", "Furnace", 1);
    SetStock("Coal", 100);
    // With nobody in the pit, the coal only burns.
    ASSERT_TRUE(House("CoalPit")->UnassignWorker());
    Tap("CityMainUI/Inventory");
    // Set while the inventory is open, so the line has to follow the store.
    SetStock("Planks", 42);
    _game->Expect("InventoryUI/Planks", "42");
    EXPECT_TRUE(_game->IsVisible("InventoryUI/Planks/Gain"));
    EXPECT_TRUE(_game->IsVisible("InventoryUI/Coal/Loss"));
    EXPECT_FALSE(_game->IsVisible("InventoryUI/Coal/Gain"));
    EXPECT_FALSE(_game->IsVisible("InventoryUI/HeroExp/Gain"));
}

// A line's magnifier closes the stores and searches for what the line holds, from the building that makes it.
TEST_F(CityPopupTest, TheInventorysSearchLooksForItsResourceFromWhereItIsMade) {
    Inbox<adventure::SearchResourceEvent> searches;
    Tap("CityMainUI/Inventory");
    _game->Await("InventoryUI/Planks/Search");
    Tap("InventoryUI/Planks/Search");
    _game->AwaitGone("InventoryUI/Window");
    _game->Wait(0.5);
    ASSERT_EQ(searches.Events.size(), 1u);
    // The cast to a reference throws if the price is not one of a city resource, so a wrong kind
    // fails the test too.
    EXPECT_EQ(dynamic_cast<const CityResourceCountPrice&>(*searches.Events[0].Price).Guid(),
              Named(Core().ViewModel().Resources(), "Planks", &ResourceViewModel::Name)->Config()->Guid());
}

TEST_F(CityPopupTest, TheOfflineReportCountsUpFromZeroAndFloorsItsCounters) {
    const auto& resources = Core().ViewModel().Resources();
    Ui()
        .GetOrCreateUiAsync<OfflineReportUI>(std::make_shared<OfflineReportUIModel>(
            OfflineReport{.Resources = {{Named(resources, "Coal", &ResourceViewModel::Name), -40}},
                          .Duration = 7'200'000,
                          .MaxDuration = 7'200'000,
                          .Spawned = 3}))
        .Forget();
    _game->Await("OfflineReportUI/Claim");
    _game->Expect("OfflineReportUI/Coal", "0");
    _game->Wait(2);
    // Caught on the way up to 3. The counter is floored, so a value such as 1.7 reads 1, where
    // rounding would give 2.
    _game->Expect("OfflineReportUI/Arrived", "1");
    _game->Wait(1.7);
    _game->Expect("OfflineReportUI/Arrived", "3");
    _game->Expect("OfflineReportUI/Coal", "-40");
}

TEST_F(CityPopupTest, FreeEnergyIsClaimedOnceByAnyWayOfLeaving) {
    auto& energy = session::GameSession::GetManager<EnergyManager>();
    int offersEnded = 0;
    for (const bool byVeil : {false, true}) {
        const int before = energy.EnergyCount();
        ASSERT_TRUE(energy.TryShowFreeEnergy([&] { ++offersEnded; }));
        _game->Await("FreeEnergyUI/Claim");
        _game->Wait(0.5);
        _game->Expect("FreeEnergyUI/Count", "50");
        byVeil ? _game->Tap(Vec2(5, 400)) : _game->Tap("FreeEnergyUI/Claim");
        _game->Wait(0.2);
        ASSERT_TRUE(_game->IsVisible("FreeEnergyUI/Claim")) << "still fading";
        // A second tap while the window fades must give nothing more: the count ends 50 higher,
        // not 100.
        _game->Tap("FreeEnergyUI/Claim");
        _game->Wait(3);
        EXPECT_EQ(energy.EnergyCount(), before + 50);
    }
    // One call for each of the two offers, in spite of the extra taps.
    EXPECT_EQ(offersEnded, 2);
}

} // namespace
} // namespace ember::city
