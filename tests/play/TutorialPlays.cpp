#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "drive/Driver.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/TemporaryFolder.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/scripts/CityTutorials.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace ember::test {
namespace {

using session::GameSession;

struct Look {
    int width, height;
    Language language;
};

bool IsComplete(std::string_view id) {
    return GameSession::GetPlayerProgress().TutorialState.IsTutorComplete(id);
}

// A new game's first city, led by its tutorials from the train to the kitchen's cook, by pointer alone.
// While a step masks the screen only its lit control answers. With EMBERLINE_PICTURES naming a folder, every step is
// photographed there.
class TutorialPlay : public testing::TestWithParam<Look> {
protected:
    TutorialPlay()
        : _driver(drive::DriverSetup{.contentFolders = {"content"},
                                     .dataFolder = _data.Path(),
                                     .width = GetParam().width,
                                     .height = GetParam().height,
                                     .language = GetParam().language}) {
        _driver.Await("GDPRUI/Ok");
        _driver.Tap("GDPRUI/Ok");
        _driver.Await("Screen/Skip");
        // The first tutorial waits for the arrival to end.
        Chain();
        _driver.Tap("Screen/Skip");
        _driver.Await("City/Train");
    }

    // The city's tutorials, each after the one before, as a new game would have them.
    void Chain() {
        auto& manager = GameSession::GetManager<tutorial::TutorialManager>();
        tutorial::TutorialBase* before = nullptr;
        const auto add = [&](std::shared_ptr<tutorial::TutorialBase> next) {
            tutorial::TutorialBase* added = next.get();
            manager.AddTutorial(std::move(next), before);
            before = added;
        };
        add(std::make_shared<tutorial::Tutorial02UpgradeTrain>());
        add(std::make_shared<tutorial::Tutorial1Build>());
        add(std::make_shared<tutorial::Tutorial2AssignWorker>());
        add(std::make_shared<tutorial::Tutorial3BuildAgain>());
        add(std::make_shared<tutorial::Tutorial32AssignWorkerAgain>());
        add(std::make_shared<tutorial::Tutorial52QuestGo>());
        add(std::make_shared<tutorial::Tutorial5Quest>());
        add(std::make_shared<tutorial::Tutorial53AssignWorkerKitchen>());
        manager.GetTutorial<tutorial::Tutorial02UpgradeTrain>()->TryStart();
    }

    // As a player reads the words, while the veil darkens.
    void Shoot(std::string_view name) {
        _driver.Wait(1.2);
        if (const char* folder = std::getenv("EMBERLINE_PICTURES")) {
            const Look look = GetParam();
            _driver.Shot(fmt::format("{}/tutorial-{}-{}x{}-{}.png", folder, name, look.width, look.height,
                                     look.language == Language::RU ? "ru" : "en"));
        }
    }

    // Until the script lets only one building be tapped.
    void AwaitBuildingTurn() {
        _driver.WaitUntil([] { return tutorial::RestrictUtils::Manager().Has<tutorial::OneBuildingTapRestriction>(); },
                          "a building to tap");
        _driver.Wait(1);
    }

    // A tap on anything but the lit control is swallowed.
    void ExpectCovered(std::string_view name) { EXPECT_ANY_THROW(_driver.Tap(name)) << name; }

    TemporaryFolder _data;
    drive::Driver _driver;
};

TEST_P(TutorialPlay, ANewPlayerIsLedFromTheTrainThroughTwoBuildingsAndTheQuestBookToTheKitchen) {
    // The train: only it answers, and then only its upgrade.
    AwaitBuildingTurn();
    _driver.Tap("City/Train");
    _driver.Await("Tutorial02UpgradeTrainUI/Step1/Bubble");
    Shoot("train-upgrade");
    ExpectCovered("BuildingUI/Next");
    _driver.Tap("Upgrades/Buy");
    _driver.AwaitGone("Tutorial02UpgradeTrainUI");
    EXPECT_TRUE(IsComplete("02UpgradeTrain"));

    // The first building: words over the city, then its site, then its Build.
    _driver.Await("Tutorial1BuildUI/Step1/Tap");
    Shoot("build-intro");
    _driver.Tap("Tutorial1BuildUI/Step1/Tap");
    _driver.Await("Tutorial1BuildUI/Step2/Bubble");
    Shoot("build-site");
    _driver.Tap("City/LumberCamp");
    _driver.Await("Tutorial1BuildUI/Step3/Bubble");
    Shoot("build-button");
    ExpectCovered("ConstructionUI/Close");
    _driver.Tap("ConstructionUI/Build");
    _driver.AwaitGone("Tutorial1BuildUI");

    // Its worker, once it stands.
    AwaitBuildingTurn();
    _driver.Tap("City/LumberCamp");
    _driver.Await("Tutorial2AssignWorkerUI/Step1/Bubble");
    Shoot("assign");
    _driver.Tap("Workers/Hire");
    _driver.AwaitGone("Tutorial2AssignWorkerUI");
    EXPECT_TRUE(IsComplete("3AssignWorker"));

    // A second site, and its worker; a tap on the snow closes its window.
    _driver.Await("Tutorial3BuildAgainUI/Step1/Bubble");
    Shoot("build-again");
    _driver.Tap("City/CoalPit");
    _driver.Await("Tutorial3BuildAgainUI/Step2/Bubble");
    Shoot("build-again-button");
    _driver.Tap("ConstructionUI/Build");
    _driver.AwaitGone("Tutorial3BuildAgainUI");
    AwaitBuildingTurn();
    _driver.Tap("City/CoalPit");
    _driver.Await("Tutorial32AssignWorkerAgainUI/Step1/Bubble");
    Shoot("assign-again");
    _driver.Tap("Workers/Hire");
    _driver.Await("Tutorial32AssignWorkerAgainUI/Step2/Bubble");
    Shoot("close");
    _driver.Tap("BuildingUI/Veil");
    _driver.AwaitGone("Tutorial32AssignWorkerAgainUI");
    EXPECT_TRUE(IsComplete("32AssignWorker"));

    // The quest book: its button, the kitchen's Go, and the kitchen's Build, until it stands.
    _driver.Await("Tutorial52QuestGoUI/Step1/Bubble");
    Shoot("quest-button");
    ExpectCovered("CityMainUI/Settings");
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("Tutorial52QuestGoUI/Step2/Bubble");
    Shoot("quest-go");
    _driver.Tap("QuestBookUI/c1-kitchen/Go");
    _driver.Await("Tutorial52QuestGoUI/Step3/Bubble");
    Shoot("kitchen-build");
    _driver.Tap("ConstructionUI/Build");
    _driver.AwaitGone("Tutorial52QuestGoUI");
    EXPECT_TRUE(IsComplete("52QuestGo"));

    // The reward of the done quest, and the Go of the next, which leads to the kitchen's cook.
    _driver.Await("Tutorial5QuestUI/Step1/Bubble");
    Shoot("quest-done");
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("Tutorial5QuestUI/Step2/Bubble");
    Shoot("quest-reward");
    _driver.Tap("QuestBookUI/c1-kitchen/Claim");
    _driver.Await("Tutorial5QuestUI/Step3/Bubble");
    Shoot("quest-next");
    _driver.Tap("QuestBookUI/c1-cook/Go");
    _driver.AwaitGone("Tutorial5QuestUI");
    _driver.Await("Tutorial53AssignWorkerKitchenUI/Step1/Bubble");
    Shoot("cook");
    _driver.Tap("Workers/Hire");
    _driver.AwaitGone("Tutorial53AssignWorkerKitchenUI");
    EXPECT_TRUE(IsComplete("53AssignWorkerKitchen"));
}

INSTANTIATE_TEST_SUITE_P(Looks, TutorialPlay,
                         testing::Values(Look{540, 810, Language::EN}, Look{1600, 900, Language::RU}),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}", info.param.width, info.param.height,
                                                info.param.language == Language::RU ? "Ru" : "En");
                         });

} // namespace
} // namespace ember::test
