#pragma once

#include "session/SessionEvents.h"
#include "ui/screens/BaseLoadingUI.h"

namespace ember::ui {

// Hides a change of scene. The caller opens it, awaits `FadeIn`, works and publishes its progress, awaits `FadeOut`,
// and closes it.
class CurtainUI final : public BaseLoadingUI, public ISubscriber<session::GameStateLoadingProgressChanged> {
public:
    Task<> FadeIn();
    // First lets the bar catch up.
    Task<> FadeOut();

private:
    Task<> InitializeInternal() override;
    void OnEvent(const session::GameStateLoadingProgressChanged& event) override;

    Handle<CanvasGroup> _canvasGroup;
    DESCRIBE(CurtainUI, BaseLoadingUI, _canvasGroup);

    bool _complete = false;
};

} // namespace ember::ui
