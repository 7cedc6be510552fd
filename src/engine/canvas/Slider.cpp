/*
 * Keeps a value within its range and shows it through the anchors of the fill and the handle.
 * Drags go through SetValue as well, so every change of value made there is shown before it is
 * reported.
 */
#include "engine/canvas/Slider.h"

#include "engine/canvas/Canvas.h"

namespace ember::inline engine {

void Slider::SetValue(float value) {
    value = value > _minValue ? std::min(value, _maxValue) : _minValue;
    if (std::exchange(_value, value) == value)
        return;
    Show();
    ValueChanged(value);
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    // SetValue returns early if the value still fits, so the new share is shown here: 5 moves from
    // 0.5 to 0.25 when 0 to 10 becomes 0 to 20.
    Show();
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    return InverseLerp(_minValue, _maxValue, _value);
}

void Slider::OnEnable() {
    CanvasComponent::OnEnable();
    Show();
}

bool Slider::WantsDrag(const PointerEvent&) {
    return _handle && CanvasGroup::AllowsInteraction(Owner());
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!_handle || !_handle->Parent())
        return;
    RectTransform& track = RectTransform::Of(*_handle->Parent());
    const std::optional<Vec2> point = track.ScreenToLocal(event.position);
    if (point && track.GetRect().width > 0)
        SetValue(std::lerp(_minValue, _maxValue, (point->x - track.GetRect().x) / track.GetRect().width));
}

void Slider::Show() {
    const float share = NormalizedValue();
    if (_fill)
        RectTransform::Of(*_fill).SetAnchors({{0, 0}, {share, 1}});
    if (_handle)
        RectTransform::Of(*_handle).SetAnchors(Anchors::At({share, 0.5f}));
}

} // namespace ember::inline engine
