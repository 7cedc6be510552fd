#pragma once

#include "ui/UiBase.h"

namespace ember::inline engine {
class Text;
}

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {

class ProgressBarSliced;

// What the full-screen waits share: an easing bar, hints in a random order, and a word with running dots.
class BaseLoadingUI : public UiBase {
public:
    ScreenRole Role() const override { return ScreenRole::Backdrop; }

    const Handle<ProgressBarSliced>& GetProgressBar() const { return _progressBar; }
    Task<> WaitForProgressLerpComplete();

protected:
    void InitializeProgress();
    // Both need the texts to be loaded, and go on for as long as the screen exists.
    void StartLoadingLabel();
    void StartHints();

private:
    Task<> Repeat(Action step, float seconds);
    void AnimateDots();
    void SetNextHint();

    Handle<ProgressBarSliced> _progressBar;
    Handle<localization::LocalizedText> _hint;
    Handle<localization::LocalizedText> _loadingLabel;
    Handle<Text> _dotsAnimated;
    std::vector<std::string> _hintsLocaleKeys;
    DESCRIBE(BaseLoadingUI, UiBase, _progressBar, _hint, _loadingLabel, _dotsAnimated, _hintsLocaleKeys);

    // Those still to be shown in this round, the next one last.
    std::vector<std::string> _currentHints;
    size_t _dotsCount = 1;
};

} // namespace ember::ui
