#pragma once

#include "session/ActionQueue.h"
#include "session/progress/SettingsState.h"
#include "ui/UIPopupBase.h"

namespace ember::ui {
class ToggleComponent;
}

namespace ember::city {

// The turn of the offer in the tutorial queue. By then it may no longer be needed.
class BadPerformanceAction final : public session::BaseQueueAction {
public:
    // `disposeCallback` is called once, however the action ends. `rejectCallback` is true when the offer is not needed.
    BadPerformanceAction(session::GraphicsQuality targetQuality, Action disposeCallback,
                         Delegate<bool()> rejectCallback);

    void Cancel() override;
    void Dispose() override;

private:
    Task<> DoExecute() override;
    // The player may quit with the offer open.
    void HandleCancelWhileExecute() override {}
    void RunDisposeCallback() { std::exchange(_disposeCallback, {})(); }

    session::GraphicsQuality _initialQuality;
    session::GraphicsQuality _targetQuality;
    Action _disposeCallback;
    Delegate<bool()> _rejectCallback;
};

struct BadPerformanceUIModel : ui::UIModel {
    explicit BadPerformanceUIModel(session::GraphicsQuality targetQuality) : TargetQuality(targetQuality) {}

    session::GraphicsQuality TargetQuality;
};

// Offers to lower the graphics quality. It has no entrance.
class BadPerformanceUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;
    void OnHide() override;
    void OnClickOk();
    void OnClickCancel();
    void Cleanup();

    Handle<ui::UniversalButton> _okButton;
    Handle<ui::UniversalButton> _cancelButton;
    Handle<ui::ToggleComponent> _dontShowAgainToggle;
    DESCRIBE(BadPerformanceUI, UIPopupBase, _okButton, _cancelButton, _dontShowAgainToggle);

    bool _dontShowAgain = false;
};

} // namespace ember::city
