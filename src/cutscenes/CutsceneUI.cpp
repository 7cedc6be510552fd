/*
 * Keeps the skip button in step with the model: SetSkipAction raises Changed, and Apply then shows
 * or hides the button.
 */
#include "cutscenes/CutsceneUI.h"

#include "ui/widgets/UniversalButton.h"

namespace ember::cutscenes {

void CutsceneUIModel::SetSkipAction(Action action) {
    _skipAction = std::move(action);
    Changed();
}

void CutsceneUI::OnModelUpdated() {
    // Must come before _uiModel is replaced, or the old model would go on calling Apply.
    Unsubscribe();
    _uiModel = SharedModel<CutsceneUIModel>();
    _uiModel->Changed += Bind<&CutsceneUI::Apply>(this);
    // The action may have been set before this screen subscribed.
    Apply();
}

void CutsceneUI::Apply() {
    _skipBtn->SetShown(static_cast<bool>(_uiModel->SkipAction()));
    _skipBtn->SetCallback(_uiModel->SkipAction());
}

void CutsceneUI::Unsubscribe() {
    if (_uiModel)
        _uiModel->Changed -= Bind<&CutsceneUI::Apply>(this);
}

void CutsceneUI::OnDoDestroy() {
    UiBase::OnDoDestroy();
    Unsubscribe();
}

} // namespace ember::cutscenes
