#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/tween/Tween.h"

#include <string>

namespace ember::inline engine {
class Camera;
class ScrollView;
class Text;
} // namespace ember::inline engine

namespace ember::inline foundation {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

namespace TransformExtensions {

// The box round a rectangle in another object's space. Empty for no rectangle.
Bounds TransformBoundsTo(const Handle<RectTransform>& source, const SceneObject& target);

// For a rectangle in the world, as a camera sees it; viewport coordinates run from 0 to 1. For pixels, and for
// overlay canvases, there is RectTransform::ScreenRect.
Rect GetViewportRect(RectTransform& rectTransform, const Camera& camera);
bool IsRectCenterVisible(RectTransform& rectTransform, const Camera& camera);

// Pins the rectangle's own corner, side or middle to its parent's.
void SetAlignWithOffset(RectTransform& rectTransform, Alignment alignment, Vec2 offset);

} // namespace TransformExtensions

enum class ScrollAlign { Center, Right };

// Ways to bring an item into a scroll view's sight. The view is the target of their tweens.
namespace ScrollRectExtensions {

// The content's local position that puts one of its children on the origin of the view's parent (minus the sum of the
// view's and the child's local positions), even if that lies past an end. Lays out every canvas first.
Vec2 GetSnapToPositionToBringChildIntoView(ScrollView& view, const SceneObject& child);
void SnapTo(ScrollView& view, const SceneObject& child);
// With `skip`, a view that is already at the end that it would move towards calls back at once.
void TweenSnapHorizontalTo(ScrollView& view, const SceneObject& child, float duration, bool skip, Action callback = {});
void TweenSnapVerticalTo(ScrollView& view, const SceneObject& child, float duration, bool skip, Action callback = {});

// A distance as a part of how far the content can move on the axis: 0 is x, 1 is y. Not finite if it fits exactly.
float NormalizeScrollDistance(ScrollView& view, int axis, float distance);

// Vertically, to a target at any depth, and never past an end. A view that does not scroll vertically does nothing
// and never calls back. Every alignment centres the target.
void ScrollTo(ScrollView& view, RectTransform& target, float duration, Action callback, ScrollAlign scrollAlign);

inline void ScrollToCenter(ScrollView& view, RectTransform& target, float duration, Action callback = {}) {
    ScrollTo(view, target, duration, std::move(callback), ScrollAlign::Center);
}

} // namespace ScrollRectExtensions

namespace TextExtensions {

// Rich text that is transparent, but keeps its room, from the character at `index` on.
std::string ToOpacity(std::string_view text, size_t index);

} // namespace TextExtensions

enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

namespace TextLabelExtensions {

// Types the new text over the old one, or over random characters. With rich text a tag is never shown half typed.
// To uncover a text in place, use TweenReveal.
Tween TweenText(const Handle<Text>& label, std::string endValue, float duration, bool richTextEnabled = true,
                ScrambleMode scrambleMode = ScrambleMode::None, std::string_view scrambleChars = {});

} // namespace TextLabelExtensions

} // namespace ember::inline foundation
