/*
 * Switches an object's own active flag and then calls the matching hook. A call that would change
 * nothing returns early, so repeating Show or Hide does not run the hook twice.
 */
#include "ui/UIElement.h"

#include "base/Log.h"
#include "engine/canvas/RectTransform.h"

namespace ember::ui {

RectTransform& UIElement::GetRectTransform() const {
    return RectTransform::Of(Owner());
}

void UIElement::Show() {
    if (IsShown())
        return;
    Owner().SetActive(true);
    OnShow();
}

void UIElement::Hide() {
    if (!IsShown())
        return;
    Owner().SetActive(false);
    OnHide();
}

void UIElement::OnHide() {
    Log::Warning("[UI REFAC] OnHide: {}", DiagnosticName(typeid(*this)));
}

void UIElement::OnShow() {
    Log::Warning("[UI REFAC] OnShow: {}", DiagnosticName(typeid(*this)));
}

} // namespace ember::ui
