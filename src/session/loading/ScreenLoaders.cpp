/*
 * Ties the start-up to what the player sees: it opens the loading screen, asks for consent where
 * none is stored, and finally waits for the bar to catch up. Waiting is done by suspending the
 * coroutine, so the other loaders can go on.
 */
#include "session/loading/ScreenLoaders.h"

#include "engine/Waits.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"
#include "ui/screens/GDPRUI.h"
#include "ui/screens/GameLoadingUI.h"

namespace ember::session {

Task<> CreateLoadingUILoader::LoadInternal() {
    const auto screen = co_await GameSession::GetUiManager().GetOrCreateUiAsync<ui::GameLoadingUI>();
    // What loads behind it is not seen until the screen is closed, and software GL would draw it in every frame.
    Rendering().SetCover(&screen->Owner());
}

bool GDPRLoader::IsGDPRAlreadyAcepted() {
    // Only the key's presence counts, not the value stored under it.
    return GetPlatform().Prefs().HasKey(ui::GDPRHelper::GdprPrefKey);
}

void GDPRLoader::OnAcceptGDPRPolicy() {
    GetPlatform().Prefs().SetInt(ui::GDPRHelper::GdprPrefKey, 1);
    GetPlatform().Prefs().Save();
}

Task<> GDPRLoader::LoadInternal() {
    if (IsGDPRAlreadyAcepted())
        co_return;
    // Held by both the callback and the wait, so the flag outlives whichever ends first.
    const auto accepted = std::make_shared<bool>(false);
    const auto model = std::make_shared<ui::GDPRModelUI>();
    model->OnClose = [accepted] { *accepted = true; };
    co_await GameSession::GetUiManager().GetOrCreateUiAsync<ui::GDPRUI>(model);
    // Closing the screen is what sets the flag; consent is stored only after that, so a run that
    // ends earlier asks again next time.
    co_await WaitUntil([accepted] { return *accepted; });
    OnAcceptGDPRPolicy();
}

Task<> InitialLobbyLoader::LoadInternal() {
    // Uses the loading screen that CreateLoadingUILoader asks for.
    const auto screen = co_await GameSession::GetUiManager().GetUi<ui::GameLoadingUI>();
    co_await screen->WaitForProgressLerpComplete();
}

} // namespace ember::session
