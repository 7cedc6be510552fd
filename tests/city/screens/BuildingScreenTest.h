#pragma once

#include "city/config/BuildingRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingUI.h"
#include "city/simulation/Building.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "drive/Driver.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"
#include "ui/UiManager.h"

#include <gmock/gmock.h>

namespace ember::city {

// The real game in its first city, past the tutorial, with short cuts to the states that take a player minutes to
// reach. Buildings, upgrades and resources go by the names of their configurations.
class BuildingScreenTest : public testing::Test {
protected:
    BuildingScreenTest() {
        _data.CopyFrom(test::TutorialDoneGame);
        _game.emplace(drive::DriverSetup{.contentFolders = {"content", "tests/content"}, .dataFolder = _data.Path()});
        test::ClaimAwayReport(*_game);
        _game->Await("City/Train");
        _game->Wait(2);
    }

    static CityCore& Core() { return *session::GameSession::GetManager<CityCoresManager>().TryGetFirst(); }
    static ui::UiManager& Ui() { return session::GameSession::GetUiManager(); }

    static const auto& Named(const auto& all, std::string_view name, auto nameOf) {
        return At(all, std::ranges::find(all, name, nameOf) - all.begin());
    }
    static const std::shared_ptr<BuildingViewModel>& House(std::string_view name) {
        return Named(Core().ViewModel().Buildings(), name, &BuildingViewModel::Name);
    }

    void SetStock(std::string_view name, double count) {
        CityViewModel& city = Core().ViewModel();
        const CityResourceConfig* resource = Named(city.Resources(), name, &ResourceViewModel::Name)->Config();
        city.RemoveResource(resource, city.GetResourceCount(resource));
        city.AddResource(resource, count);
        Settle();
    }

    // These two pay for what they do, and leave the stocks as they were.
    void Raise(std::string_view name, int level) {
        Building& building = House(name)->Model();
        while (building.Config().Level < level) {
            for (const CityResource& price : building.Config().LevelUpPrice)
                Core().ViewModel().AddResource(price.Config, price.Count);
            House(name)->LevelUp();
            building.ForceCompleteLevelUp();
            Settle();
        }
    }
    void Upgrade(std::string_view building, std::string_view name, int level) {
        auto& upgrade = *Named(House(building)->Upgrades(), name, &BuildingUpgradeViewModel::ConfigName);
        for (int levels = level - upgrade.Level().Value(); levels > 0; --levels) {
            const CityResource price = upgrade.LevelUpPrice().Value();
            Core().ViewModel().AddResource(price.Config, price.Count);
            upgrade.LevelUp();
            Settle();
        }
    }

    // As a tap on it does.
    void Select(std::string_view name) {
        Core().OnBuildingSelected(House(name)->Id(), 0.5f);
        _game->Wait(0.7);
    }
    void Tap(std::string_view name) {
        _game->Tap(name);
        Settle();
    }
    // Until the view models show what has been done.
    void Settle() { _game->Wait(0.25); }

    test::TemporaryFolder _data;
    std::optional<drive::Driver> _game;
};

} // namespace ember::city
