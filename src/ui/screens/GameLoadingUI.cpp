#include "ui/screens/GameLoadingUI.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "session/loading/Loaders.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

// The two stages' shares of the bar.
constexpr float LoadersShare = 0.7f;
constexpr float StateShare = 0.3f;

} // namespace

Task<> GameLoadingUI::InitializeInternal() {
    InitializeProgress();
    _quitBtn->SetCallback([] { Engine::Current().RequestQuit(); });
    if (const auto fake = Scenes().FindComponent<GameLoadingFake>())
        fake->Owner().SetActive(false);
    return {};
}

void GameLoadingUI::OnEvent(const session::GameLoaderCompletedEvent& event) {
    if (!dynamic_cast<const session::LocalizationLoader*>(&event.GameLoader))
        return;
    StartHints();
    StartLoadingLabel();
    _failureTitle->Initialize("gameloading.failed");
    _quitBtn->SetLocalizedText("gameloading.quit");
}

void GameLoadingUI::OnEvent(const session::GameBaseLoadingProgressChanged& event) {
    _gameBaseLoadingProgress = event.Val;
    UpdateBar();
}

void GameLoadingUI::OnEvent(const session::GameStateLoadingProgressChanged& event) {
    _gameStateLoadingProgress = event.Val;
    UpdateBar();
}

void GameLoadingUI::OnEvent(const session::GameLoadingFailedEvent& event) {
    _progressGroup->SetActive(false);
    _failureGroup->SetActive(true);
    _failureReason->SetText(event.Reason);
}

void GameLoadingUI::UpdateBar() {
    GetProgressBar()->SetProgress(_gameStateLoadingProgress * StateShare + _gameBaseLoadingProgress * LoadersShare);
}

} // namespace ember::ui
