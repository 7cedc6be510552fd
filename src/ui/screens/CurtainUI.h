#pragma once

#include "session/SessionEvents.h"
#include "ui/screens/BaseLoadingUI.h"

namespace ember::ui {

// Hides a change of scene. The caller opens it, awaits `FadeIn`, works and publishes its progress, awaits `FadeOut`,
// and closes it. Only its plain night fades across the scene: the picture of the train comes in once the scene is
// hidden and goes before the next shows, so that neither shows through the other.
class CurtainUI final : public BaseLoadingUI, public ISubscriber<session::GameStateLoadingProgressChanged> {
public:
    Task<> FadeIn();
    // First lets the bar catch up.
    Task<> FadeOut();

private:
    Task<> InitializeInternal() override;
    void OnEvent(const session::GameStateLoadingProgressChanged& event) override;

    Handle<CanvasGroup> _canvasGroup;
    Handle<CanvasGroup> _picture;
    DESCRIBE(CurtainUI, BaseLoadingUI, _canvasGroup, _picture);

    bool _complete = false;
    // Once it has fallen.
    bool _down = false;
};

} // namespace ember::ui
