#include "play/LookPlay.h"
#include "play/TutorialChain.h"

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

} // namespace
} // namespace ember::test
