#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/ui/markers/MarkersController.h"
#include "city/root/CityCore.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "drive/ScreenQuery.h"
#include "foundation/GlobalEventManager.h"
#include "play/LookPlay.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialHelper.h"

#include <algorithm>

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

constexpr int Wreck = 102;

bool IsMarked(int entity) {
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    const adventure::MarkersController* markers = adventure ? adventure->Context().MarkersController() : nullptr;
    return markers && markers->IsShown(entity);
}

// Opens the train's window in the moment in which the first task on the wreck is made, before a hero can take it up,
// as a window opened while the hero is about to leave does: opening it calls the waiting tasks off.
class WindowAsTheHeroIsSent final : public ISubscriber<adventure::EntitiesTasksChangeEvent> {
public:
    WindowAsTheHeroIsSent() { GlobalEventManager::Subscribe(*this); }
    ~WindowAsTheHeroIsSent() override { GlobalEventManager::Unsubscribe(*this); }

    bool Opened() const { return _opened; }

private:
    void OnEvent(const adventure::EntitiesTasksChangeEvent& event) override {
        if (_opened || std::ranges::none_of(event.Tasks, [](const auto& task) { return task->EntityId() == Wreck; }))
            return;
        _opened = true;
        const Handle<city::CityCore> city = tutorial::TutorialHelper::FirstCity();
        for (const auto& building : city->ViewModel().Buildings())
            if (building->Name() == "Train")
                city->OnBuildingSelected(building->Id(), 0);
    }

    bool _opened = false;
};

// The hero's task called off before he set out: the step asks for the wreck again, with its words and its arrow,
// and the wreck sends a hero once more.
TEST_F(TutorialCollectPlay, AHerosTaskCalledOffByAWindowLeavesTheIronStepAskingForTheWreckAgain) {
    _driver->Await("Tutorial01CollectIronUI/Step1/Bubble");
    _driver->Wait(1.2);
    ASSERT_TRUE(IsMarked(Wreck));
    {
        WindowAsTheHeroIsSent window;
        _driver->Tap("Adventure/Entities/Wreck[102]");
        _driver->Await("WorldCanvas/ResourceTooltip");
        _driver->Tap("WorldCanvas/ResourceTooltip");
        _driver->Await("BuildingUI/Close");
        ASSERT_TRUE(window.Opened());
    }
    _driver->Wait(1);
    Shoot("task-called-off");
    EXPECT_TRUE(Stands("Tutorial01CollectIronUI/Step1/Bubble")) << "the step asks again";
    EXPECT_TRUE(IsMarked(Wreck)) << "the wreck is pointed at again";
    EXPECT_TRUE(Stands("Adventure/Entities/Wreck[102]"));
    _driver->Tap("BuildingUI/Close");
    _driver->AwaitGone("BuildingUI");

    SendHero("Adventure/Entities/Wreck[102]");
    EXPECT_FALSE(Stands("Tutorial01CollectIronUI/Step1/Bubble"));
    _driver->WaitUntil([] { return IsComplete("01CollectIron"); }, "the iron brought in");
}

} // namespace
} // namespace ember::test
