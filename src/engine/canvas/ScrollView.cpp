/*
 * Slides a larger content rectangle behind a window. The content's anchored position is the only
 * store of the scroll offset: drags, the wheel, coasting and the layout pass all start from it and
 * write it back. While `_grab` is set the hand decides the offset and may hold it past an end;
 * once that is cleared, each late update coasts on the velocity that the drag left and springs
 * back into range.
 */
#include "engine/canvas/ScrollView.h"

#include "engine/FrameTime.h"

namespace ember::inline engine {
namespace {

constexpr float Friction = 2.5f;       // the speed falls by e this many times a second
constexpr float SpringRate = 14;       // likewise the distance past an end
constexpr float VelocityTracking = 20; // likewise the difference from the hand's speed
constexpr float RestingSpeed = 8;
constexpr float RestingOvershoot = 0.25f;
constexpr float ShortestThumb = 0.1f;

// The further content is pulled past its end, the less it follows.
float Stretch(float overshoot, float window) {
    constexpr float Give = 0.5f;
    // In a window of 100, a pull of 50 past the end shows as 50 * 0.5 * 100 / (25 + 100) = 20. The
    // result stays short of one window length and keeps its sign.
    return window > 0 ? overshoot * Give * window / (std::abs(overshoot) * Give + window) : 0;
}

} // namespace

RectTransform& ScrollView::Content() {
    if (!_content && Owner().Children().empty())
        throw InvalidDataError("The scroll view \"{}\" has no content.", Owner().Name());
    return RectTransform::Of(_content ? *_content : *Owner().Children().front());
}

Vec2 ScrollView::NormalizedPosition() {
    const Vec2 range = Range();
    const Vec2 offset = Offset();
    return {range.x > 0 ? offset.x / range.x : 0, range.y > 0 ? 1 - offset.y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    // The range depends on sizes that a pending layout may still change, so the layout is settled
    // before the position is scaled by it.
    GetRectTransform().ResolveLayout();
    StopMovement();
    SetOffset(Range() * Vec2(position.x, 1 - position.y));
}

Vec2 ScrollView::Range() {
    return glm::max(Vec2(0), Content().Size() - GetRect().Size());
}

void ScrollView::StopMovement() {
    _velocity = Vec2(0);
}

LayoutSize ScrollView::Measure(LayoutAxis axis) {
    const LayoutSize content = Content().Measure(axis);
    return {Extends(axis) ? 0 : content.minimum, content.preferred};
}

void ScrollView::Arrange(LayoutAxis axis) {
    RectTransform& content = Content();
    const float window = GetRect().Size()[axis];
    const float length = Extends(axis) ? content.Measure(axis).preferred : window;
    float offset = Offset()[axis];
    // Held content may lie past its end, so only free content is clamped. If it shrinks from 500
    // to 300 in a window of 200, an offset of 300 becomes 100.
    if (!_grab)
        offset = Clamp(offset, 0.f, std::max(0.f, length - window));
    content.SetPivot({0, 1});
    content.Place(axis, -offset, length);
    if (axis == Vertical)
        ShowThumb();
}

void ScrollView::OnDisable() {
    LayoutGroup::OnDisable();
    // A grab left behind would keep the view from coasting and from obeying the wheel once it is
    // enabled again.
    _grab.reset();
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    if (!_grab)
        Coast(Time().UnscaledDeltaTime());
    ShowThumb();
}

// Of nested views, the one that runs the way the hand moves takes the drag.
bool ScrollView::WantsDrag(const PointerEvent& event) {
    const Vec2 moved = glm::abs(event.position - event.pressPosition);
    const LayoutAxis way = moved.x > moved.y ? Horizontal : Vertical;
    if (Scrolls(way))
        return true;
    const SceneObject* parent = Owner().Parent().Get();
    const auto* outer = parent ? parent->GetComponentInParent<ScrollView>().Get() : nullptr;
    // A horizontal drag on a vertical view inside a horizontal one is refused, which leaves it to
    // the outer view. With no outer view to take it, this one does.
    return (Scrolls(Horizontal) || Scrolls(Vertical)) && !(outer && outer->Scrolls(way));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (const std::optional<Vec2> pointer = PointerOffset(event))
        _grab = *pointer + Offset();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> pointer = PointerOffset(event);
    if (!_grab || !pointer)
        return;
    const Vec2 before = Offset();
    Vec2 offset = before;
    for (const LayoutAxis axis : {Horizontal, Vertical}) {
        if (!Scrolls(axis))
            continue;
        // Grabbed with the pointer at 40 and the offset at 100, the held point is 140; once the
        // pointer is at 10, the offset wanted is 130.
        const float wanted = (*_grab)[axis] - (*pointer)[axis];
        const float within = Clamp(wanted, 0.f, Range()[axis]);
        offset[axis] = within + Stretch(wanted - within, GetRect().Size()[axis]);
    }
    SetOffset(offset);
    // The old velocity's share shrinks with time, not with the number of frames: after 0.05 s it
    // is exp(-1), about 37%. A frame of no length would divide by zero.
    if (const float seconds = Time().UnscaledDeltaTime(); seconds > 0)
        _velocity = glm::mix((offset - before) / seconds, _velocity, std::exp(-VelocityTracking * seconds));
}

void ScrollView::OnWheel(const PointerEvent& event) {
    const LayoutAxis axis = Extends(Vertical) ? Vertical : Horizontal;
    if (!Scrolls(axis) || _grab)
        return;
    Vec2 offset = Offset();
    offset[axis] = Clamp(offset[axis] - event.wheel * _sensitivity, 0.f, Range()[axis]);
    StopMovement();
    SetOffset(offset);
}

bool ScrollView::Extends(LayoutAxis axis) const {
    return _direction != (axis == Horizontal ? ScrollDirection::Vertical : ScrollDirection::Horizontal);
}

Vec2 ScrollView::Offset() {
    return Content().AnchoredPosition() * Vec2(-1, 1);
}

void ScrollView::SetOffset(Vec2 offset) {
    if (offset != Offset())
        Content().SetAnchoredPosition(offset * Vec2(-1, 1));
}

std::optional<Vec2> ScrollView::PointerOffset(const PointerEvent& event) {
    const std::optional<Vec2> point = GetRectTransform().ScreenToLocal(event.position);
    return point ? std::optional(*point * Vec2(1, -1)) : std::nullopt;
}

void ScrollView::Coast(float seconds) {
    const Vec2 range = Range();
    Vec2 offset = Offset() + _velocity * seconds;
    for (const LayoutAxis axis : {Horizontal, Vertical}) {
        const float within = Clamp(offset[axis], 0.f, range[axis]);
        const float overshoot = (offset[axis] - within) * std::exp(-SpringRate * seconds);
        // Exponential decay never reaches zero by itself, so a small remainder is dropped to let
        // the content come to rest exactly at its end.
        offset[axis] = std::abs(overshoot) < RestingOvershoot ? within : within + overshoot;
        _velocity[axis] *= std::exp(-(overshoot != 0 ? 2 * SpringRate : Friction) * seconds);
        if (std::abs(_velocity[axis]) < RestingSpeed)
            _velocity[axis] = 0;
    }
    SetOffset(offset);
}

void ScrollView::ShowThumb() {
    if (!_thumb)
        return;
    const LayoutAxis axis = Extends(Vertical) ? Vertical : Horizontal;
    const float range = Range()[axis];
    _thumb->SetActive(range >= 1);
    if (range < 1)
        return;
    const float share = std::max(ShortestThumb, 1 - range / Content().Size()[axis]);
    RectTransform& thumb = RectTransform::Of(*_thumb);
    Anchors anchors = thumb.GetAnchors();
    // Content of 1000 in a window of 250 gives a share of 0.25; halfway down, the thumb spans
    // 0.375 to 0.625. Clamping keeps it inside its parent during an overshoot.
    anchors.min[axis] = Clamp01(NormalizedPosition()[axis]) * (1 - share);
    anchors.max[axis] = anchors.min[axis] + share;
    thumb.SetAnchors(anchors);
}

} // namespace ember::inline engine
