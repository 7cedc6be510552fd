#pragma once

#include "base/Event.h"
#include "ui/UiBase.h"

namespace ember::ui {
class UniversalButton;
}

namespace ember::cutscenes {

// What the cutscene screen shows: a skip button while a skip section is open.
class CutsceneUIModel final : public ui::UIModel {
public:
    Event<> Changed;

    const Action& SkipAction() const { return _skipAction; }
    // Empty hides the button.
    void SetSkipAction(Action action);

private:
    Action _skipAction;
};

// The letterbox over a cutscene. It lies behind every window: it neither counts as open nor closes with them.
class CutsceneUI final : public ui::UiBase {
public:
    ui::ScreenRole Role() const override { return ui::ScreenRole::Backdrop; }

private:
    void OnModelUpdated() override;
    void OnDoDestroy() override;
    void Apply();
    void Unsubscribe();

    Handle<ui::UniversalButton> _skipBtn;
    DESCRIBE(CutsceneUI, UiBase, _skipBtn);

    std::shared_ptr<CutsceneUIModel> _uiModel;
};

} // namespace ember::cutscenes
