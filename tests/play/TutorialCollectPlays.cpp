#include "drive/ScreenQuery.h"
#include "play/LookPlay.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/Restrictions.h"

namespace ember::test {
namespace {

bool IsComplete(std::string_view id) {
    return session::GameSession::GetPlayerProgress().TutorialState.IsTutorComplete(std::string(id));
}

bool Stands(std::string_view entity) {
    return !drive::FindActive(entity).empty();
}

class TutorialCollectPlay : public LookPlay {
protected:
    TutorialCollectPlay() : LookPlay("tutorial-collect", PortraitEnglish) { StartNewGame(); }

    void SendHero(std::string_view entity) {
        _driver->Tap(entity);
        _driver->Await("WorldCanvas/ResourceTooltip");
        _driver->Tap("WorldCanvas/ResourceTooltip");
        _driver->WaitUntil([&] { return !Stands(entity); }, entity);
    }
};

// While the iron is asked for, the wreck alone answers a tap on the land: the cache beside it shows nothing and keeps
// its boards, and once the wreck is dug out the train can still be upgraded.
TEST_F(TutorialCollectPlay, TheIronStepAnswersOnlyTheTapOnItsWreck) {
    _driver->Await("Tutorial01CollectIronUI/Step1/Bubble");
    _driver->Wait(1.2);
    _driver->Tap("Adventure/Entities/Cache[103]");
    _driver->Wait(1);
    EXPECT_FALSE(Stands("WorldCanvas/ResourceTooltip")) << "the cache is not to be tapped now";
    EXPECT_TRUE(Stands("Adventure/Entities/Cache[103]"));
    EXPECT_TRUE(Stands("Tutorial01CollectIronUI/Step1/Bubble")) << "the step still asks for the wreck";

    SendHero("Adventure/Entities/Wreck[102]");
    _driver->WaitUntil([] { return IsComplete("01CollectIron"); }, "the iron brought in");
    _driver->WaitUntil([] { return tutorial::RestrictUtils::Manager().Has<tutorial::OneBuildingTapRestriction>(); },
                       "the train to tap");
    _driver->Wait(1);
    _driver->Tap("City/Train");
    _driver->Await("Tutorial02UpgradeTrainUI/Step1/Bubble");
    _driver->Wait(1.2);
    _driver->Tap("Upgrades/Buy");
    _driver->WaitUntil([] { return IsComplete("02UpgradeTrain"); }, "the train upgraded");
}

} // namespace
} // namespace ember::test
