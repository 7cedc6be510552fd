#include "ui/screens/CurtainUI.h"

#include "engine/canvas/Canvas.h"
#include "engine/tween/CanvasTweens.h"
#include "session/Constants.h"
#include "ui/widgets/ProgressBar.h"

namespace ember::ui {

using session::Constants;

Task<> CurtainUI::InitializeInternal() {
    InitializeProgress();
    StartTexts();
    return {};
}

Task<> CurtainUI::FadeIn() {
    _canvasGroup->SetAlpha(0);
    Show();
    return TweenAlpha(_canvasGroup, 1, Constants::LoadWithCurtainFadeInDuration).SetUnscaled().Wait();
}

Task<> CurtainUI::FadeOut() {
    _complete = true;
    co_await WaitForProgressLerpComplete();
    _canvasGroup->SetAlpha(1);
    co_await TweenAlpha(_canvasGroup, 0, Constants::LoadWithCurtanFadeOutDuration).SetUnscaled().Wait();
}

void CurtainUI::OnEvent(const session::GameStateLoadingProgressChanged& event) {
    if (!_complete)
        GetProgressBar()->SetProgress(event.Val);
}

} // namespace ember::ui
