#include "drive/ScreenQuery.h"
#include "play/LookPlay.h"
#include "play/TutorialChain.h"
#include "tutorial/TutorCommands.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace ember::test {
namespace {

// A new game's first city, led by its tutorials from the iron in the snow to the kitchen's cook. With
// EMBERLINE_PICTURES naming a folder, every step is photographed there in every look.
class TutorialPlay : public LookPlay {
protected:
    TutorialPlay() : LookPlay("tutorial") { StartNewGame(); }
};

TEST_P(TutorialPlay, ANewPlayerIsLedFromTheIronThroughTwoBuildingsTheBoardsAndTheQuestBookToTheKitchen) {
    TutorialChain(*_driver, [this](std::string_view name) { Shoot(name); }).Play();
}

INSTANTIATE_TEST_SUITE_P(Looks, TutorialPlay, PictureLooks(), LookName);

// The same game quit once each step has asked, and started again: every step asks again, and the chain still ends.
class TutorialResumePlay : public LookPlay {
protected:
    TutorialResumePlay() : LookPlay("tutorial-resume") { StartNewGame(); }
};

TEST_P(TutorialResumePlay, AGameQuitAtEveryStepAsksForItAgainAndGoesOnToTheEnd) {
    TutorialChain(*_driver, {}).Play(true);
}

INSTANTIATE_TEST_SUITE_P(Looks, TutorialResumePlay, testing::Values(Look{540, 810, Language::EN}), LookName);

// A new game at its first step, saved with the iron recorded as fetched while it still lies on the land, alone or
// beside an id that the game does not know: the train's upgrade would wait behind its veil at a price that nobody can
// pay. The iron's step asks again, and the upgrade follows it.
class TutorialRecordPlay : public LookPlay {
protected:
    TutorialRecordPlay() : LookPlay("tutorial-record", PortraitEnglish) { StartNewGame(); }

    void PlayOnFrom(const std::vector<std::string_view>& record) {
        _driver->Await("Tutorial01CollectIronUI/Step1/Bubble");
        for (const std::string_view id : record)
            tutorial::CompleteTutorCommand(std::string(id)).Execute();
        Restart();
        TutorialChain(*_driver, {}).PlayFirst(2);
        for (const std::string_view id : record)
            EXPECT_TRUE(TutorialChain::IsComplete(id)) << id;
    }
};

TEST_F(TutorialRecordPlay, ARecordOfTheIronFetchedWhileItLiesOnTheLandAsksForItAgain) {
    PlayOnFrom({"01CollectIron"});
}

TEST_F(TutorialRecordPlay, AnIdThatTheGameDoesNotKnowChangesNothingAndStays) {
    PlayOnFrom({"01CollectIron", "Nope"});
}

// A player who quits while the kitchen that the quest's Go led him to is being built, and comes back once it stands:
// there is no construction left to lead to, so that step is over, and the chain goes on to the kitchen's reward, once
// the player has looked in the book, and its cook rather than hold the city behind its veil.
class TutorialBuiltAwayPlay : public LookPlay {
protected:
    TutorialBuiltAwayPlay() : LookPlay("tutorial-built-away", PortraitEnglish) { StartNewGame(); }
};

TEST_F(TutorialBuiltAwayPlay, AKitchenBuiltWhileThePlayerWasAwayEndsItsStepAndTheChainGoesOn) {
    // Each step's words, read, and then the control that they point at.
    const auto follow = [this](std::initializer_list<std::pair<std::string_view, std::string_view>> steps) {
        for (const auto& [words, then] : steps) {
            _driver->Await(words);
            _driver->Wait(1.2);
            _driver->Tap(then);
        }
    };
    TutorialChain(*_driver, {}).PlayFirst(7);
    follow({{"Tutorial52QuestGoUI/Step1/Bubble", "CityMainUI/Quests"},
            {"Tutorial52QuestGoUI/Step2/Bubble", "QuestBookUI/c1-kitchen/Go"},
            {"Tutorial52QuestGoUI/Step3/Bubble", "ConstructionUI/Build"}});
    _driver->Away(60 * 60);
    _driver->Await("City/Train");
    _driver->WaitUntil([] { return TutorialChain::IsComplete("52QuestGo"); }, "the Go's step to be over");
    TutorialChain(*_driver, {}).LookInTheBook();
    follow({{"Tutorial5QuestUI/Step1/Bubble", "CityMainUI/Quests"},
            {"Tutorial5QuestUI/Step2/Bubble", "QuestBookUI/c1-kitchen/Claim"},
            {"Tutorial5QuestUI/Step3/Bubble", "QuestBookUI/c1-cook/Go"}});
    _driver->WaitUntil([] { return TutorialChain::IsComplete("5Quest"); }, "the reward's step to be over");
}

// A player led through the opening who leaves for an hour hears nothing of the time away on coming back: the
// tutorials that wait for moments of their own, the city's end among them, are still to come.
class TutorialAwayPlay : public LookPlay {
protected:
    TutorialAwayPlay() : LookPlay("tutorial-away") { StartNewGame(); }
};

TEST_P(TutorialAwayPlay, AGameLeftForAnHourAfterTheOpeningShowsNoReportWhileATutorialIsToCome) {
    TutorialChain(*_driver, {}).Play();
    _driver->Away(60 * 60);
    _driver->Await("CityMainUI/Quests");
    _driver->Wait(4);
    EXPECT_TRUE(drive::FindActive("OfflineReportUI").empty()) << "a report came";
    Shoot("no-report");
}

INSTANTIATE_TEST_SUITE_P(Looks, TutorialAwayPlay, PictureLooks(), LookName);

} // namespace
} // namespace ember::test
