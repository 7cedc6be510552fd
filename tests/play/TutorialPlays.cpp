#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "play/LookPlay.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/Restrictions.h"

namespace ember::test {
namespace {

using session::GameSession;

bool IsComplete(std::string_view id) {
    return GameSession::GetPlayerProgress().TutorialState.IsTutorComplete(id);
}

// A new game's first city, led by its tutorials from the train to the kitchen's cook, by pointer alone.
// While a step masks the screen only its lit control answers. With EMBERLINE_PICTURES naming a folder, every step is
// photographed there.
class TutorialPlay : public LookPlay {
protected:
    TutorialPlay() : LookPlay("tutorial") { StartNewGame(); }

    // As a player reads the words, while the veil darkens.
    void Read(std::string_view name) {
        _driver->Wait(1.2);
        Shoot(name);
    }

    // Until the script lets only one building be tapped.
    void AwaitBuildingTurn() {
        _driver->WaitUntil([] { return tutorial::RestrictUtils::Manager().Has<tutorial::OneBuildingTapRestriction>(); },
                           "a building to tap");
        _driver->Wait(1);
    }

    // A tap on anything but the lit control is swallowed by the veil.
    void ExpectCovered(std::string_view name) { EXPECT_ANY_THROW(_driver->Tap(name)) << name; }

    // Where words alone lead and nothing veils the screen, a tap on another control opens nothing.
    void ExpectIgnored(std::string_view name, std::string_view opens) {
        _driver->Tap(name);
        _driver->Wait(0.5);
        EXPECT_FALSE(_driver->IsVisible(opens)) << name;
    }
};

TEST_P(TutorialPlay, ANewPlayerIsLedFromTheTrainThroughTwoBuildingsAndTheQuestBookToTheKitchen) {
    // Iron from the snow: only the marked deposit answers, and its price sends a hero.
    _driver->Await("Tutorial01CollectIronUI/Step1/Bubble");
    Read("iron");
    ExpectIgnored("CityMainUI/Quests", "QuestBookUI");
    _driver->Tap("Adventure/Entities/Wreck[102]");
    _driver->Await("WorldCanvas/ResourceTooltip");
    Read("iron-price");
    _driver->Tap("WorldCanvas/ResourceTooltip");
    _driver->AwaitGone("Tutorial01CollectIronUI");
    _driver->WaitUntil([] { return IsComplete("01CollectIron"); }, "the deposit dug out");

    // The train: only it answers, and then only its upgrade.
    AwaitBuildingTurn();
    _driver->Tap("City/Train");
    _driver->Await("Tutorial02UpgradeTrainUI/Step1/Bubble");
    Read("train-upgrade");
    ExpectCovered("BuildingUI/Next");
    _driver->Tap("Upgrades/Buy");
    _driver->AwaitGone("Tutorial02UpgradeTrainUI");
    EXPECT_TRUE(IsComplete("02UpgradeTrain"));

    // The first building: words over the city, then its site, then its Build.
    _driver->Await("Tutorial1BuildUI/Step1/Tap");
    Read("build-intro");
    _driver->Tap("Tutorial1BuildUI/Step1/Tap");
    _driver->Await("Tutorial1BuildUI/Step2/Bubble");
    Read("build-site");
    _driver->Tap("City/LumberCamp");
    _driver->Await("Tutorial1BuildUI/Step3/Bubble");
    Read("build-button");
    ExpectCovered("ConstructionUI/Close");
    _driver->Tap("ConstructionUI/Build");
    _driver->AwaitGone("Tutorial1BuildUI");

    // Its worker, once it stands.
    AwaitBuildingTurn();
    _driver->Tap("City/LumberCamp");
    _driver->Await("Tutorial2AssignWorkerUI/Step1/Bubble");
    Read("assign");
    _driver->Tap("Workers/Hire");
    _driver->AwaitGone("Tutorial2AssignWorkerUI");
    EXPECT_TRUE(IsComplete("3AssignWorker"));

    // A second site, and its worker; a tap on the snow closes its window.
    _driver->Await("Tutorial3BuildAgainUI/Step1/Bubble");
    Read("build-again");
    _driver->Tap("City/CoalPit");
    _driver->Await("Tutorial3BuildAgainUI/Step2/Bubble");
    Read("build-again-button");
    _driver->Tap("ConstructionUI/Build");
    _driver->AwaitGone("Tutorial3BuildAgainUI");
    AwaitBuildingTurn();
    _driver->Tap("City/CoalPit");
    _driver->Await("Tutorial32AssignWorkerAgainUI/Step1/Bubble");
    Read("assign-again");
    _driver->Tap("Workers/Hire");
    _driver->Await("Tutorial32AssignWorkerAgainUI/Step2/Bubble");
    Read("close");
    _driver->Tap("BuildingUI/Veil");
    _driver->AwaitGone("Tutorial32AssignWorkerAgainUI");
    EXPECT_TRUE(IsComplete("32AssignWorker"));

    // Boards from the snow, as the iron was.
    _driver->Await("Tutorial4CollectUI/Step1/Bubble");
    Read("boards");
    ExpectIgnored("CityMainUI/Heroes", "AllHeroesUI");
    _driver->Tap("Adventure/Entities/Cache[103]");
    _driver->Await("WorldCanvas/ResourceTooltip");
    Read("boards-price");
    _driver->Tap("WorldCanvas/ResourceTooltip");
    _driver->AwaitGone("Tutorial4CollectUI");
    _driver->WaitUntil([] { return IsComplete("1Collect"); }, "the boards brought in");

    // The quest book: its button, the kitchen's Go, and the kitchen's Build, until it stands.
    _driver->Await("Tutorial52QuestGoUI/Step1/Bubble");
    Read("quest-button");
    ExpectCovered("CityMainUI/Settings");
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("Tutorial52QuestGoUI/Step2/Bubble");
    Read("quest-go");
    _driver->Tap("QuestBookUI/c1-kitchen/Go");
    _driver->Await("Tutorial52QuestGoUI/Step3/Bubble");
    Read("kitchen-build");
    _driver->Tap("ConstructionUI/Build");
    _driver->AwaitGone("Tutorial52QuestGoUI");
    EXPECT_TRUE(IsComplete("52QuestGo"));

    // The reward of the done quest, and the Go of the next, which leads to the kitchen's cook.
    _driver->Await("Tutorial5QuestUI/Step1/Bubble");
    Read("quest-done");
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("Tutorial5QuestUI/Step2/Bubble");
    Read("quest-reward");
    _driver->Tap("QuestBookUI/c1-kitchen/Claim");
    _driver->Await("Tutorial5QuestUI/Step3/Bubble");
    Read("quest-next");
    _driver->Tap("QuestBookUI/c1-cook/Go");
    _driver->AwaitGone("Tutorial5QuestUI");
    _driver->Await("Tutorial53AssignWorkerKitchenUI/Step1/Bubble");
    Read("cook");
    _driver->Tap("Workers/Hire");
    _driver->AwaitGone("Tutorial53AssignWorkerKitchenUI");
    EXPECT_TRUE(IsComplete("53AssignWorkerKitchen"));
}

INSTANTIATE_TEST_SUITE_P(Looks, TutorialPlay, TwoLooks(), LookName);

} // namespace
} // namespace ember::test
