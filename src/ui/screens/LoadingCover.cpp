/*
 * Chooses between two covers and keeps no record of the choice: Lift looks both up again and
 * closes what it finds.
 */
#include "ui/screens/LoadingCover.h"

#include "session/GameSession.h"
#include "ui/UiManager.h"
#include "ui/screens/CurtainUI.h"
#include "ui/screens/GameLoadingUI.h"

namespace ember::ui::LoadingCover {

using session::GameSession;

Task<> Lower() {
    // The loading screen already hides the world, so no curtain is made.
    if (co_await GameSession::GetUiManager().GetUi<GameLoadingUI>())
        co_return;
    const auto curtain = co_await GameSession::GetUiManager().GetOrCreateUiAsync<CurtainUI>();
    co_await curtain->FadeIn();
}

void ReportProgress(float share) {
    GlobalEventManager::Publish(session::GameStateLoadingProgressChanged{share});
}

Task<> Lift(bool settleBar) {
    if (const auto screen = GameSession::GetUiManager().TryGetUi<GameLoadingUI>()) {
        if (settleBar)
            co_await screen->WaitForProgressLerpComplete();
        screen->CloseUI();
    }
    if (const auto curtain = GameSession::GetUiManager().TryGetUi<CurtainUI>()) {
        // The fade has to end before the closing, or it would be cut short.
        co_await curtain->FadeOut();
        curtain->CloseUI();
    }
}

} // namespace ember::ui::LoadingCover
