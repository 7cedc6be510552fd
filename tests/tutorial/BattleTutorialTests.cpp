#include "tutorial/scripts/BattleTutorial.h"

#include "battle/CharacterBase.h"
#include "battle/screens/BattleMainUI.h"
#include "battle/screens/BattleResultUI.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "engine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "support/UiTest.h"
#include "tutorial/TutorialManager.h"
#include "ui/screens/CurtainUI.h"

namespace ember::tutorial {
namespace {

using session::GameSession;
using session::ItemId;

// The first fight of the first city, with too little energy to start it.
class BattleTutorial : public test::UiTest {
protected:
    BattleTutorial() {
        // It is never listed by the game, whose own tutorials are behind this player.
        PassTutorials();
        GameSession::GetManager<TutorialManager>().AddTutorial(_tutorial, nullptr);
        EnterCurrentCity();
        ChangeProgress([](session::PlayerProgress& progress) {
            progress.ItemsState.SetAmount(ItemId::Energy, 2 - progress.ItemsState.GetItemCount(ItemId::Energy),
                                          session::ItemChangeReason::Cheat);
        });
    }

    static int Energy() { return Progress().ItemsState.GetItemCount(ItemId::Energy); }
    static bool Shown() { return Ui().IsUIOpened<Tutorial8BattleUI>(); }

    std::shared_ptr<Tutorial8Battle> _tutorial = std::make_shared<Tutorial8Battle>();
};

TEST_F(BattleTutorial, GivesWhatTheStartLacksAndFollowsTheFightToItsWin) {
    const Task<battle::BattleResult> fight =
        GameSession::GetManager<city::CityCoresManager>().TryGetFirst()->StartBattle("Battle/Configs/City1/Stragglers",
                                                                                     5);
    Await(WaitUntil([] { return Ui().IsUIOpened<battle::BattleMainUI>() && !Ui().IsUiShown<ui::CurtainUI>(); }));
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Energy(), 5) << "exactly the price of the start";

    const Handle<battle::BattleMainUI> screen = Ui().TryGetUi<battle::BattleMainUI>();
    Tap(*screen, "Auto");
    StepSeconds(0.5f);
    EXPECT_FALSE(_tutorial->IsComplete());
    Tap(*screen, "Start");
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Energy(), 0);
    EXPECT_FALSE(_tutorial->IsComplete()) << "the fight is still to be won";

    for (const Handle<battle::EnemyCharacter>& enemy : Scenes().FindComponents<battle::EnemyCharacter>())
        enemy->Hit(1e9f);
    Await(WaitUntil([] { return Ui().IsUIOpened<battle::BattleWinUI>(); }));
    StepSeconds(0.2f);
    EXPECT_TRUE(_tutorial->IsComplete());
    fight.Forget();
}

} // namespace
} // namespace ember::tutorial
