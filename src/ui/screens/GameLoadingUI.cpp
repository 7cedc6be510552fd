/*
 * Joins two streams of progress into one bar. Each event stores its own value and the bar is
 * worked out from both, so neither stream has to wait for the other.
 */
#include "ui/screens/GameLoadingUI.h"

#include "engine/scene/SceneManager.h"
#include "session/loading/Loaders.h"
#include "ui/widgets/ProgressBar.h"

namespace ember::ui {
namespace {

// The two stages' shares of the bar.
constexpr float LoadersShare = 0.7f;
constexpr float StateShare = 0.3f;

} // namespace

Task<> GameLoadingUI::InitializeInternal() {
    InitializeProgress();
    // The scene may have no such picture, and then there is nothing to hide.
    if (const auto fake = Scenes().FindComponent<GameLoadingFake>())
        fake->Owner().SetActive(false);
    return {};
}

void GameLoadingUI::OnEvent(const session::GameLoaderCompletedEvent& event) {
    // Other loaders are ignored: the texts need the localization.
    if (!dynamic_cast<const session::LocalizationLoader*>(&event.GameLoader))
        return;
    StartTexts();
}

void GameLoadingUI::OnEvent(const session::GameBaseLoadingProgressChanged& event) {
    _gameBaseLoadingProgress = event.Val;
    UpdateBar();
}

void GameLoadingUI::OnEvent(const session::GameStateLoadingProgressChanged& event) {
    _gameStateLoadingProgress = event.Val;
    UpdateBar();
}

void GameLoadingUI::UpdateBar() {
    // With the loaders at 1 and the state at 0.5 the bar gets 0.15 + 0.7 = 0.85.
    GetProgressBar()->SetProgress(_gameStateLoadingProgress * StateShare + _gameBaseLoadingProgress * LoadersShare);
}

} // namespace ember::ui
