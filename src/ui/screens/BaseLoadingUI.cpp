/*
 * Drives the loading screen's bar, hints and dots, and swaps them for the failure group when
 * loading fails. The hints and the dots are two separate loops of `Repeat`, each with its own step
 * and pause.
 */
#include "ui/screens/BaseLoadingUI.h"

#include "engine/Engine.h"
#include "engine/Waits.h"
#include "engine/text/Text.h"
#include "foundation/ListExtensions.h"
#include "localization/LocalizedText.h"
#include "localization/TextId.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

constexpr float DotSeconds = 1;
constexpr float HintSeconds = 2;
constexpr size_t MaxDots = 3;

} // namespace

void BaseLoadingUI::InitializeProgress() {
    _progressBar->SetProgress(0);
    _progressBar->Initialize(true);
}

Task<> BaseLoadingUI::WaitForProgressLerpComplete() {
    // The handle is captured rather than the screen, and a bar that is gone counts as complete, so
    // the wait cannot hang on it.
    return WaitUntil([bar = _progressBar] { return !bar || bar->LerpComplete(); });
}

void BaseLoadingUI::StartTexts() {
    StartHints();
    StartLoadingLabel();
    _failureTitle->Initialize("gameloading.failed");
    _quitBtn->SetLocalizedText("gameloading.quit");
}

void BaseLoadingUI::OnEvent(const session::GameLoadingFailedEvent& event) {
    _progressGroup->SetActive(false);
    _failureGroup->SetActive(true);
    _failureReason->SetText(event.Reason);
    _quitBtn->SetCallback([] { Engine::Current().RequestQuit(); });
}

void BaseLoadingUI::StartLoadingLabel() {
    _loadingLabel->Initialize(localization::TextId::Loading);
    Repeat(Bind<&BaseLoadingUI::AnimateDots>(this), DotSeconds).Forget();
}

void BaseLoadingUI::StartHints() {
    // `SetNextHint` takes the last of a shuffled list, so it must not run with no hints at all.
    if (!_hintsLocaleKeys.empty())
        Repeat(Bind<&BaseLoadingUI::SetNextHint>(this), HintSeconds).Forget();
}

// The step runs before the first pause, so the texts show at once. The destroy token ends the loop
// with the screen.
Task<> BaseLoadingUI::Repeat(Action step, float seconds) {
    while (true) {
        step();
        co_await DelayUnscaled(seconds, DestroyToken());
    }
}

void BaseLoadingUI::AnimateDots() {
    // The unseen dots keep their room, so that the word stands still.
    _dotsAnimated->SetText(std::string(_dotsCount, '.') + "<alpha=#00>" + std::string(MaxDots - _dotsCount, '.'));
    // Goes 1, 2, 3, 1: at three dots, 3 % 3 + 1 is 1. It never passes `MaxDots`, so the unsigned
    // subtraction above cannot wrap.
    _dotsCount = _dotsCount % MaxDots + 1;
}

void BaseLoadingUI::SetNextHint() {
    // A new round is shuffled only when the last is used up, so no entry comes again before the
    // others have been shown.
    if (_currentHints.empty())
        _currentHints = ListExtensions::Shuffle(_hintsLocaleKeys);
    _hint->Initialize(_currentHints.back());
    _currentHints.pop_back();
}

} // namespace ember::ui
