#pragma once

#include "base/Event.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"

namespace ember::inline engine {

class Image;

// A control that can be pressed and switched off. It sinks a little while held and turns grey while off, children and
// all; that is done in drawing, so no colour or transform of theirs changes.
class Selectable : public CanvasComponent, public IPressHandler {
public:
    // The control's own flag.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The flag, and those of the canvas groups around it.
    bool AcceptsInput() const;

    // The control's background: the object's own image unless another was authored.
    Image* TargetImage() const;

    void Affect(CanvasState& state) override;

protected:
    void OnDisable() override;

private:
    void OnPointerDown(const PointerEvent&) override { _held = AcceptsInput(); }
    void OnPointerUp(const PointerEvent&) override { _held = false; }

    bool _interactable = true;
    bool _showsState = true; // off for a veil, or where state views supply the look
    Handle<Image> _targetImage;
    DESCRIBE(Selectable, CanvasComponent, _interactable, _showsState, _targetImage);

    bool _held = false;
};

class Button : public Selectable {
public:
    Event<> Clicked;

private:
    void OnPointerClick(const PointerEvent&) override;

    DESCRIBE(Button, Selectable);
};

} // namespace ember::inline engine
