/*
 * Builds tweens for interface components, mostly by pairing a getter and a setter of the target
 * for TweenProperty. The text reveal has no such pair and drives the label through a function of
 * its own.
 */
#include "engine/tween/CanvasTweens.h"

#include "engine/canvas/Canvas.h"
#include "engine/text/Text.h"

namespace ember::inline engine {
namespace {

// Gives TweenProperty a getter for a graphic's alpha, to pair with SetAlpha.
float AlphaOf(const Graphic& graphic) {
    return graphic.GetColor().a;
}

} // namespace

Tween TweenColor(const Handle<Graphic>& graphic, Color to, float duration) {
    return TweenProperty<&Graphic::GetColor, &Graphic::SetColor>(graphic, to, duration);
}

Tween TweenAlpha(const Handle<Graphic>& graphic, float to, float duration) {
    return TweenProperty<&AlphaOf, &Graphic::SetAlpha>(graphic, to, duration);
}

Tween TweenAlpha(const Handle<CanvasGroup>& group, float to, float duration) {
    return TweenProperty<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, to, duration);
}

Tween TweenAnchoredPosition(const Handle<RectTransform>& rect, Vec2 to, float duration) {
    return TweenProperty<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(rect, to, duration);
}

// Hides the text at once, before the tween's first step, so the label must exist when this is
// called.
Tween TweenReveal(const Handle<Text>& label, float duration) {
    label->SetMaxVisibleCharacters(0);
    return {label, duration, {}, [label](float t) {
                // The count is read at each step, so a text changed midway is still revealed in
                // proportion: 40 characters at 0.25 show 10. The end lifts the limit altogether,
                // so a longer text set later is not cut off.
                const float shown = t < 1 ? t * static_cast<float>(label->CharacterCount()) : Unlimited;
                label->SetMaxVisibleCharacters(SaturatingCast(shown));
            }};
}

} // namespace ember::inline engine
