/*
 * Guides the player through a first fight. Showing the battle screen makes `Tutorial8Battle` try
 * to start, and its action then runs as one coroutine: it tops up the energy, waits for a hero to
 * be picked, then for the start button, then for the win window. The tutorial's own window has one
 * step for each of the first two waits and is closed before the fight itself.
 */
#include "tutorial/scripts/BattleTutorial.h"

#include "battle/BattleCommands.h"
#include "battle/BattleEvents.h"
#include "battle/screens/BattleResultUI.h"
#include "foundation/Awaiters.h"
#include "session/Reward.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialsAnalyticsHelper.h"

namespace ember::tutorial {
namespace {

class Tutorial8BattleAction final : public TutorialActionBase {
public:
    using TutorialActionBase::TutorialActionBase;

    bool CheckPrecondition() override {
        // The battle screen must be open as well, since both steps mask a button of it.
        return TutorialActionBase::CheckPrecondition() &&
               session::GameSession::GetUiManager().IsUIOpened<battle::BattleMainUI>();
    }

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        const Handle<Tutorial8BattleUI> window = co_await OpenWindow<Tutorial8BattleUI>();
        window->ShowStep(0);
        const Handle<battle::BattleMainUI> battle =
            co_await session::GameSession::GetUiManager().GetUi<battle::BattleMainUI>();
        if (!battle)
            co_return;

        // The first fight is never lost for want of energy.
        const session::Price price = battle->GetStartPrice();
        if (!price.Check()) {
            // Only the shortfall is given: for a price of 10 with 4 owned, the reward is 6. The
            // count is above zero because this branch runs only when the price cannot be paid.
            const int owned = session::GameSession::GetPlayerProgress().ItemsState.GetItemCount(price.GetItemId());
            TutorApplyRewardCommand(std::make_shared<session::RewardItem>(price.GetItemId(), price.Count() - owned))
                .Execute();
        }
        if (battle->GetAutoSetButton())
            TutorialHelper::HighlightUIElement(&battle->GetAutoSetButton()->Owner());
        EventAwaiter<battle::RequestSelectHeroEvent> selected;
        co_await selected.Wait(token);
        selected.Dispose();
        if (!battle::StartBattleCommand(battle->GetStartPrice()).Check())
            CompleteTutor();

        window->HideStep(0);
        window->ShowStep(1);
        if (battle->GetStartButton())
            TutorialHelper::HighlightUIElement(&battle->GetStartButton()->Owner());
        EventAwaiter<battle::StartBattleButtonEvent> started;
        co_await started.Wait(token);
        started.Dispose();
        TutorialsAnalyticsHelper::OnFirstBattleStart();
        CloseWindow();

        // Only the win window ends this wait. A result window of another class does not match, so
        // the script goes on running until a fight is won.
        EventAwaiter<ui::UIShowEvent> won(
            [](const ui::UIShowEvent& event) { return dynamic_cast<const battle::BattleWinUI*>(event.Ui) != nullptr; });
        co_await won.Wait(token);
        won.Dispose();
        TutorialsAnalyticsHelper::OnFirstBattleFinish();
        CompleteTutor();
    }
};

} // namespace

void Tutorial8Battle::OnEvent(const ui::UIShowEvent& event) {
    if (dynamic_cast<const battle::BattleMainUI*>(event.Ui))
        TryStart();
}

std::shared_ptr<TutorialActionBase> Tutorial8Battle::CreateTutorialAction() {
    return std::make_shared<Tutorial8BattleAction>(weak_from_this());
}

} // namespace ember::tutorial
