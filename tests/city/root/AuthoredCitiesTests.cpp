#include "city/root/CityCoreTest.h"

#include "base/Files.h"
#include "city/root/OfflineReport.h"
#include "city/view/BuildingView.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/TrainViewModel.h"

namespace ember::city {
namespace {

class AuthoredCityTest : public CityCoreTest, public testing::WithParamInterface<const char*> {};

// A look is loaded only when it is first shown, so a mistake in a late one would otherwise wait for a player.
TEST_P(AuthoredCityTest, EveryBuildingIsShownThroughAllItsLevelsAndUpgrades) {
    AddContent("Configs/AllCityConfigs.json", ReadFile("content/Configs/AllCityConfigs.json"));
    ChangeProgress([](auto& progress) {
        if (!progress.CitiesState.IsCityUnlocked(GetParam()))
            progress.CitiesState.Unlock(GetParam());
        progress.CitiesState.SwitchToCity(GetParam());
    });
    EnterCity();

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
    AddContent("Configs/AllCityConfigs.json", ReadFile("content/Configs/AllCityConfigs.json"));
    ChangeProgress([](auto& progress) {
        if (!progress.CitiesState.IsCityUnlocked(GetParam()))
            progress.CitiesState.Unlock(GetParam());
        progress.CitiesState.SwitchToCity(GetParam());
    });
    EnterCity();
    for (const CityResourceConfig* resource : Core()->GetCityConfig().Resources())
        EXPECT_TRUE(resource->ShowInOfflineReport()) << resource->Guid();
}

INSTANTIATE_TEST_SUITE_P(Cities, AuthoredCityTest, testing::Values("city1", "city2"));

} // namespace
} // namespace ember::city
