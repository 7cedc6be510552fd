/*
 * Keeps a boolean that each click flips, and shows it by switching two pairs of objects.
 */
#include "ui/widgets/ToggleComponent.h"

#include "ui/widgets/UniversalButton.h"

namespace ember::ui {

void ToggleComponent::Initialize(bool initVal, Delegate<void(bool)> onChange) {
    _val = initVal;
    _onChange = std::move(onChange);
    SetInteractable(true, _val);
}

void ToggleComponent::SetInteractable(bool interactable, bool visualVal) {
    // An empty action takes the click away without touching the button's own enabled state.
    _btn->SetCallback(interactable ? Action(Bind<&ToggleComponent::OnClick>(this)) : Action());
    UpdateView(interactable ? _val : visualVal);
}

void ToggleComponent::OnClick() {
    _val = !_val;
    // The listener hears the new value before the view changes.
    _onChange(_val);
    UpdateView(_val);
}

void ToggleComponent::UpdateView(bool value) {
    // When on, `_handlerOn` and `_textGreyOff` show; when off, the other two.
    _handlerOn->SetActive(value);
    _handlerOff->SetActive(!value);
    _textGreyOn->SetActive(!value);
    _textGreyOff->SetActive(value);
}

} // namespace ember::ui
