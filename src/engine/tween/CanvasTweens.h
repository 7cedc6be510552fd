#pragma once

#include "engine/tween/Tweens.h"

// Tweens of the interface. The component is the target.
namespace ember::inline engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Text;

Tween TweenColor(const Handle<Graphic>& graphic, Color to, float duration);
Tween TweenAlpha(const Handle<Graphic>& graphic, float to, float duration);
Tween TweenAlpha(const Handle<CanvasGroup>& group, float to, float duration);
Tween TweenAnchoredPosition(const Handle<RectTransform>& rect, Vec2 to, float duration);
// Shows the label's text one character after another.
Tween TweenReveal(const Handle<Text>& label, float duration);

} // namespace ember::inline engine
