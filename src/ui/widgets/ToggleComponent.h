#pragma once

#include "base/Delegate.h"
#include "engine/scene/Component.h"

namespace ember::ui {

class UniversalButton;

// Turns a button into an on/off switch.
class ToggleComponent : public Component {
public:
    // `onChange` hears of clicks only.
    void Initialize(bool initVal, Delegate<void(bool)> onChange);
    // A switch that is not interactable ignores clicks and shows `visualVal`; its own value is kept for later.
    void SetInteractable(bool interactable, bool visualVal);

private:
    void OnClick();
    void UpdateView(bool value);

    Handle<UniversalButton> _btn;
    Handle<SceneObject> _handlerOn;
    Handle<SceneObject> _handlerOff;
    Handle<SceneObject> _textGreyOff;
    Handle<SceneObject> _textGreyOn;
    DESCRIBE(ToggleComponent, Component, _btn, _handlerOn, _handlerOff, _textGreyOff, _textGreyOn);

    bool _val = false;
    Delegate<void(bool)> _onChange;
};

} // namespace ember::ui
