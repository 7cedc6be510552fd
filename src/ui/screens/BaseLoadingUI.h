#pragma once

#include "session/GameStateBase.h"
#include "ui/UiBase.h"

namespace ember::inline engine {
class Text;
}

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {

class ProgressBarSliced;
class UniversalButton;

// What the full-screen waits share: an easing bar, hints in a random order, and a word with running dots.
// If the loading fails, it says why and offers to quit.
class BaseLoadingUI : public UiBase, public ISubscriber<session::GameLoadingFailedEvent> {
public:
    ScreenRole Role() const override { return ScreenRole::Backdrop; }

    const Handle<ProgressBarSliced>& GetProgressBar() const { return _progressBar; }
    Task<> WaitForProgressLerpComplete();

protected:
    void InitializeProgress();
    // Needs the texts to be loaded. The hints and the dots go on for as long as the screen exists.
    void StartTexts();

private:
    void OnEvent(const session::GameLoadingFailedEvent& event) override;
    void StartLoadingLabel();
    void StartHints();
    Task<> Repeat(Action step, float seconds);
    void AnimateDots();
    void SetNextHint();

    Handle<ProgressBarSliced> _progressBar;
    Handle<localization::LocalizedText> _hint;
    Handle<localization::LocalizedText> _loadingLabel;
    Handle<Text> _dotsAnimated;
    std::vector<std::string> _hintsLocaleKeys;
    Handle<SceneObject> _progressGroup;
    // Authored in English, since the tables may be what failed; translated once they are there.
    Handle<SceneObject> _failureGroup;
    Handle<localization::LocalizedText> _failureTitle;
    Handle<Text> _failureReason;
    Handle<UniversalButton> _quitBtn;
    DESCRIBE(BaseLoadingUI, UiBase, _progressBar, _hint, _loadingLabel, _dotsAnimated, _hintsLocaleKeys, _progressGroup,
             _failureGroup, _failureTitle, _failureReason, _quitBtn);

    // Those still to be shown in this round, the next one last.
    std::vector<std::string> _currentHints;
    size_t _dotsCount = 1;
};

} // namespace ember::ui
