/*
 * Moves scroll views to a child, measures and aligns rectangles, and reveals text bit by bit. The
 * snapping functions work on the content's local position, while ScrollTo works on the normalized
 * position, where a smaller value shows what lies further down. Both read positions only after a
 * layout pass. The animated versions hand a setter to a tween, which applies each step and runs
 * the callback at the end.
 */
#include "foundation/CanvasExtensions.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ScrollView.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "foundation/ListExtensions.h"

namespace ember::inline foundation {
namespace {

void SetContentPosition(ScrollView& view, LayoutAxis axis, float value) {
    SceneObject& content = view.Content().Owner();
    Vec3 position = content.LocalPosition();
    position[axis] = value;
    // Stops the view's own movement first, so that it doesn't carry the content away from the
    // position set here.
    view.StopMovement();
    content.SetLocalPosition(position);
}

void TweenSnapTo(ScrollView& view, LayoutAxis axis, const SceneObject& child, float duration, bool skip,
                 Action callback) {
    constexpr float EdgeTolerance = 0.001f;
    // This call lays out the canvases, so it has to come before the start position is read.
    const float end = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(view, child)[axis];
    const float start = view.Content().Owner().LocalPosition()[axis];
    // Content that moves towards larger coordinates brings the view nearer to normalized 0,
    // otherwise to 1. If the view is already at that edge there is nothing left to scroll, and
    // skip runs the callback at once.
    const float edge = start < end ? 0 : 1;
    if (skip && std::abs(view.NormalizedPosition()[axis] - edge) <= EdgeTolerance)
        return callback();
    // The setter holds the view by reference, so the view must outlive the tween's last step.
    TweenValue(&view, start, end, duration, [&view, axis](float value) {
        SetContentPosition(view, axis, value);
    }).OnComplete(std::move(callback));
}

// A text's characters, each with the tags that stand before it.
std::vector<std::string> SplitCharacters(std::string_view text, bool hasTags) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        size_t length = 0;
        // Takes several tags in a row. Tags at the very end have no character after them and
        // become an entry of their own, so joining the entries gives back the whole text. A "<"
        // that is never closed counts as a plain character.
        while (hasTags && text.substr(length).starts_with('<') && text.find('>', length) != text.npos)
            length = text.find('>', length) + 1;
        length += Utf8::Prefix(text.substr(length), 1).size();
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

std::string_view ScrambleAlphabet(ScrambleMode mode, std::string_view custom) {
    constexpr std::string_view All = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr size_t Letters = 26;
    // The slices rely on the order of All: 26 capitals, 26 small letters, then the digits. An
    // empty result means no scrambling.
    switch (mode) {
    case ScrambleMode::All: return All;
    case ScrambleMode::Uppercase: return All.substr(0, Letters);
    case ScrambleMode::Lowercase: return All.substr(Letters, Letters);
    case ScrambleMode::Numerals: return All.substr(2 * Letters);
    case ScrambleMode::Custom: return custom;
    default: return {};
    }
}

} // namespace

namespace TransformExtensions {

Bounds TransformBoundsTo(const Handle<RectTransform>& source, const SceneObject& target) {
    if (!source)
        return {};
    const Mat4 worldToLocal = target.WorldToLocal();
    const std::array<Vec3, 4> corners = source->WorldCorners();
    // Starts from a corner and not from empty bounds, which would pull the target's origin into
    // the box.
    Bounds bounds{TransformPoint(worldToLocal, corners[0])};
    for (const Vec3& corner : corners)
        bounds.Encapsulate(TransformPoint(worldToLocal, corner));
    return bounds;
}

Rect GetViewportRect(RectTransform& rectTransform, const Camera& camera) {
    const std::array<Vec3, 4> corners = rectTransform.WorldCorners();
    const Vec2 first(camera.WorldToViewportPoint(corners[0])), second(camera.WorldToViewportPoint(corners[2]));
    // The smaller and larger coordinates are sorted out here, so a mirrored rectangle still gets a
    // positive size.
    return Rect::FromCorners(glm::min(first, second), glm::max(first, second));
}

bool IsRectCenterVisible(RectTransform& rectTransform, const Camera& camera) {
    const Vec3 center = rectTransform.Owner().TransformPoint({rectTransform.GetRect().Center(), 0});
    // The viewport runs from 0 to 1 on both axes. Only the position is tested, not whether
    // something covers the rectangle.
    return Rect{0, 0, 1, 1}.Contains(Vec2(camera.WorldToViewportPoint(center)));
}

void SetAlignWithOffset(RectTransform& rectTransform, Alignment alignment, Vec2 offset) {
    const int index = static_cast<int>(alignment);
    if (alignment < Alignment::UpperLeft || alignment > Alignment::LowerRight)
        throw OutOfRangeError("There is no alignment {}", index);
    // Relies on the alignments being numbered from 0, row by row from the top left: index 5 has
    // column 2 and row 1, which gives (1, 0.5). Pivot and anchors share the point, so the offset
    // is measured from the parent's matching point.
    const Vec2 point = Vec2(index % 3, 2 - index / 3) * 0.5f;
    rectTransform.SetPivot(point);
    rectTransform.SetAnchors(Anchors::At(point));
    rectTransform.SetAnchoredPosition(offset);
    rectTransform.SetLayoutDirty();
}

} // namespace TransformExtensions

namespace ScrollRectExtensions {

// The scroll view's own rectangle is its viewport.
Vec2 GetSnapToPositionToBringChildIntoView(ScrollView& view, const SceneObject& child) {
    // The positions below are results of the layout and could be out of date without this.
    Canvases().Layout();
    return -(Vec2(view.Owner().LocalPosition()) + Vec2(child.LocalPosition()));
}

void SnapTo(ScrollView& view, const SceneObject& child) {
    const Vec2 position = GetSnapToPositionToBringChildIntoView(view, child);
    for (const LayoutAxis axis : {Horizontal, Vertical})
        if (view.Scrolls(axis))
            SetContentPosition(view, axis, position[axis]);
}

// Unlike SnapTo, the two animated versions don't ask whether the view scrolls along their axis.
void TweenSnapHorizontalTo(ScrollView& view, const SceneObject& child, float duration, bool skip, Action callback) {
    TweenSnapTo(view, Horizontal, child, duration, skip, std::move(callback));
}

void TweenSnapVerticalTo(ScrollView& view, const SceneObject& child, float duration, bool skip, Action callback) {
    TweenSnapTo(view, Vertical, child, duration, skip, std::move(callback));
}

float NormalizeScrollDistance(ScrollView& view, int axis, float distance) {
    if (axis < 0 || axis > 2)
        throw OutOfRangeError("Invalid Vector3 index!");
    const Vec3 content = TransformExtensions::TransformBoundsTo(&view.Content(), view.Owner()).size;
    // The divisor is the length of content that doesn't fit in the view. With content of 1000 in a
    // view of 400, a distance of 150 is 0.25. The content must not be exactly as long as the view,
    // or this divides by zero.
    return distance / (content - Vec3(view.GetRect().Size(), 0))[axis];
}

void ScrollTo(ScrollView& view, RectTransform& target, float duration, Action callback, ScrollAlign) {
    // The callback isn't run in this case.
    if (!view.Scrolls(Vertical))
        return;
    view.GetRectTransform().ResolveLayout();
    const float distance =
        view.GetRect().Center().y - TransformExtensions::TransformBoundsTo(&target, view.Owner()).center.y;
    const float start = view.NormalizedPosition().y;
    // A target below the view's center has a positive distance and lowers the position. The clamp
    // stops at the ends of the content, so a target near one of them may not reach the center.
    const float end = Clamp01(start - NormalizeScrollDistance(view, Vertical, distance));
    const auto scroll = [&view](float position) {
        // Reads x again at each step, so a horizontal scroll during the tween isn't undone.
        view.SetNormalizedPosition({view.NormalizedPosition().x, position});
    };
    if (duration > 0) {
        TweenValue(&view, start, end, duration, scroll).OnComplete(std::move(callback));
    } else {
        scroll(end);
        callback();
    }
}

} // namespace ScrollRectExtensions

// The hidden part stays in the text as fully transparent characters, so it still takes up its
// space and the visible part doesn't shift as index grows. The index counts characters, not bytes.
std::string TextExtensions::ToOpacity(std::string_view text, size_t index) {
    const std::string_view visible = Utf8::Prefix(text, index);
    return std::string(visible).append("<color=#00000000>").append(text.substr(visible.size())).append("</color>");
}

Tween TextLabelExtensions::TweenText(const Handle<Text>& label, std::string endValue, float duration,
                                     bool richTextEnabled, ScrambleMode scrambleMode, std::string_view scrambleChars) {
    // The old text is split once, when the tween is made, so the label must exist by then. The
    // lambda owns all its pieces and needs neither endValue nor scrambleChars later.
    const auto type = [label, from = SplitCharacters(label->GetText(), richTextEnabled),
                       to = SplitCharacters(endValue, richTextEnabled),
                       noise = SplitCharacters(ScrambleAlphabet(scrambleMode, scrambleChars), false)](float t) {
        const size_t length = std::max(from.size(), to.size());
        const auto typed = SaturatingCast<size_t>(t * static_cast<float>(length));
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            // From "Hello" to "Hi" at t = 0.6, three of five places are typed: "H", "i" and
            // nothing, as the new text has ended. The rest is still old, which gives "Hilo". With
            // noise, the untyped places get new random characters at each step.
            if (i < typed)
                text += i < to.size() ? to[i] : "";
            else if (!noise.empty())
                text += ListExtensions::GetRandomItem(noise);
            else if (i < from.size())
                text += from[i];
        }
        label->SetText(text);
    };
    return {label, duration, {}, type};
}

} // namespace ember::inline foundation
