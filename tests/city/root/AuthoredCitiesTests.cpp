#include "city/root/CityCoreTest.h"

#include "adventure/AdventureManager.h"
#include "base/Files.h"
#include "city/root/OfflineReport.h"
#include "city/view/BuildingView.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/SimulationEvents.h"
#include "city/viewmodels/TrainViewModel.h"

namespace ember::city {
namespace {

class AuthoredCityTest : public CityCoreTest, public testing::WithParamInterface<const char*> {
protected:
    // Enters the city of the parameter with the game's own content.
    void EnterTheAuthoredCity() {
        AddContent("Configs/AllCityConfigs.json", ReadFile("content/Configs/AllCityConfigs.json"));
        ChangeProgress([](auto& progress) {
            if (!progress.CitiesState.IsCityUnlocked(GetParam()))
                progress.CitiesState.Unlock(GetParam());
            progress.CitiesState.SwitchToCity(GetParam());
        });
        EnterCity();
    }
};

// A look is loaded only when it is first shown, so a mistake in a late one would otherwise wait for a player.
TEST_P(AuthoredCityTest, EveryBuildingIsShownThroughAllItsLevelsAndUpgrades) {
    EnterTheAuthoredCity();

    const auto& buildings = Core()->ViewModel().Buildings();
    for (int level = 0; level < Core()->ViewModel().GetTrain()->LevelsCount(); ++level) {
        for (const CityResourceConfig* resource : Core()->GetCityConfig().Resources())
            Town().Resources().Set({resource, 1e9});
        for (const auto& building : buildings) {
            for (const auto& upgrade : building->Upgrades()) {
                while (upgrade->Model().CanLevelUp())
                    upgrade->LevelUp();
            }
            if (!building->Has(BuildingState::MaxLevelReached))
                building->LevelUp();
        }
        Skip(0);
        _clock.Advance(600);
        Core()->UpdateOffline();
        Skip(0);
    }
    for (const auto& building : buildings) {
        EXPECT_TRUE(building->Has(BuildingState::MaxLevelReached)) << building->Name();
        EXPECT_TRUE(Core()->GetBuildingView(building->Id())->BuildingWidgetLocator()) << building->Name();
    }
}

// The report of the time away tells the change in every store: what was made, and what was eaten and burned.
TEST_P(AuthoredCityTest, TheReportOfTheTimeAwayTellsEveryStore) {
    EnterTheAuthoredCity();
    for (const CityResourceConfig* resource : Core()->GetCityConfig().Resources())
        EXPECT_TRUE(resource->ShowInOfflineReport()) << resource->Guid();
}

// The land stops with the city's state, before the next state puts the city away under its curtain.
TEST_F(CityCoreTest, LeavingTheCityStopsItsLand) {
    AddContent("Configs/AllCityConfigs.json", ReadFile("content/Configs/AllCityConfigs.json"));
    EnterCity();
    adventure::AdventureManager* land = adventure::AdventureManager::Of("city1");
    ASSERT_TRUE(land);
    ASSERT_TRUE(land->IsStarted());
    session::GameSession::SetState(std::make_shared<CityGameState>("city1"));
    Step();
    ASSERT_EQ(adventure::AdventureManager::Of("city1"), land);
    EXPECT_FALSE(land->IsStarted());
}

// What the city did while the player was away is told to a land and a quest book that are there to hear it.
struct CatchUpWitness final : ISubscriber<ResourceCountChangedEvent> {
    CatchUpWitness() { GlobalEventManager::Subscribe(*this); }
    void OnEvent(const ResourceCountChangedEvent&) override {
        const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGetFirst();
        if (!core || core->CityView())
            return;
        ++EventsBeforeTheView;
        HeardWithoutLand |= !adventure::AdventureManager::Of("city1") || !core->QuestsModel();
    }
    int EventsBeforeTheView = 0;
    bool HeardWithoutLand = false;
};

TEST_F(CityCoreTest, TheLandAndTheQuestBookHearOfTheTimeAway) {
    AddContent("Configs/AllCityConfigs.json", ReadFile("content/Configs/AllCityConfigs.json"));
    EnterCity();
    StepSeconds(1);
    RestartGame();
    _clock.SetUtcMilliseconds(_clock.UtcMilliseconds() + 3'600'000);
    CatchUpWitness witness;
    EnterCity();
    ASSERT_GT(witness.EventsBeforeTheView, 0);
    EXPECT_FALSE(witness.HeardWithoutLand);
}

INSTANTIATE_TEST_SUITE_P(Cities, AuthoredCityTest, testing::Values("city1", "city2"));

} // namespace
} // namespace ember::city
