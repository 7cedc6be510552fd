#pragma once

#include "base/Event.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"

namespace ember::inline engine {

// Shows a value as the share of its parent's width that the fill covers. With a handle the player can drag it; without
// one it is a progress bar.
class Slider : public CanvasComponent, public IDragHandler {
public:
    Event<float> ValueChanged;

    float Value() const { return _value; }
    // Clamped to the range.
    void SetValue(float value);
    void SetRange(float minValue, float maxValue);
    float NormalizedValue() const;

private:
    void OnEnable() override;
    void OnFieldsChanged() override { Show(); }
    bool WantsDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void Show();

    Handle<SceneObject> _fill;
    Handle<SceneObject> _handle;
    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    DESCRIBE(Slider, CanvasComponent, _fill, _handle, _minValue, _maxValue, _value);
};

} // namespace ember::inline engine
