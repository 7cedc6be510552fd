#include "ui/screens/CurtainUI.h"

#include "engine/canvas/Canvas.h"
#include "engine/tween/CanvasTweens.h"
#include "engine/tween/Tween.h"
#include "session/Constants.h"
#include "ui/widgets/ProgressBar.h"

namespace ember::ui {

using session::Constants;

namespace {

constexpr float PictureFadeSeconds = 0.25f;

} // namespace

Task<> CurtainUI::InitializeInternal() {
    InitializeProgress();
    StartTexts();
    return {};
}

Task<> CurtainUI::FadeIn() {
    // Lowered again while it is down, by the next of two states that it hides together: it stays as it is.
    if (_down && !_complete)
        co_return;
    _canvasGroup->SetAlpha(0);
    if (_picture)
        _picture->SetAlpha(0);
    Show();
    co_await TweenAlpha(_canvasGroup, 1, Constants::LoadWithCurtainFadeInDuration).SetUnscaled().Wait();
    _down = true;
    // The work under the curtain may begin while the picture comes in.
    if (_picture)
        TweenAlpha(_picture, 1, PictureFadeSeconds).SetUnscaled();
}

Task<> CurtainUI::FadeOut() {
    _complete = true;
    co_await WaitForProgressLerpComplete();
    if (_picture && _picture->Alpha() > 0) {
        KillTweens(_picture);
        co_await TweenAlpha(_picture, 0, PictureFadeSeconds).SetUnscaled().Wait();
    }
    _canvasGroup->SetAlpha(1);
    co_await TweenAlpha(_canvasGroup, 0, Constants::LoadWithCurtanFadeOutDuration).SetUnscaled().Wait();
}

void CurtainUI::OnEvent(const session::GameStateLoadingProgressChanged& event) {
    if (!_complete)
        GetProgressBar()->SetProgress(event.Val);
}

} // namespace ember::ui
