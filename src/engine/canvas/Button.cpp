/*
 * Decides when a control takes input and how it is drawn while held or off. A press sets the held
 * flag only if input is accepted, and Affect turns that flag into a smaller, darker state.
 */
#include "engine/canvas/Button.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasState.h"
#include "engine/canvas/Image.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

constexpr float HeldBrightness = 0.85f;
constexpr float HeldInset = 3; // canvas units along the longer side, so that a wide row sinks no more than a small disc

} // namespace

bool Selectable::AcceptsInput() const {
    return _interactable && CanvasGroup::AllowsInteraction(Owner());
}

Image* Selectable::TargetImage() const {
    return _targetImage ? _targetImage.Get() : GetComponent<Image>().Get();
}

void Selectable::Affect(CanvasState& state) {
    if (!_showsState)
        return;
    state.greyed |= !_interactable;
    if (!_held)
        return;
    const Rect& rect = GetRect();
    // A side of 200 gives 1 - 6 / 200 = 0.97. The floor of 60 stops tiny or empty rectangles at
    // 0.9.
    const float scale = 1 - 2 * HeldInset / std::max({rect.width, rect.height, 20 * HeldInset});
    // This shift keeps the rectangle's centre in place while it shrinks.
    const Vec4 origin(rect.Center() * (1 - scale), 0, 1);
    state.toCanvas *= Mat4(Vec4(scale, 0, 0, 0), Vec4(0, scale, 0, 0), Vec4(0, 0, 1, 0), origin);
    state.brightness *= HeldBrightness;
}

void Selectable::OnDisable() {
    CanvasComponent::OnDisable();
    _held = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (AcceptsInput())
        Clicked();
}

} // namespace ember::inline engine
