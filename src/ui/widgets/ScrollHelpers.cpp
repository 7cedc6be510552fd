/*
 * Moves a scroll view to a chosen button, and stops a view from scrolling when its content is
 * shorter than its container. For the first, a target becomes a normalized position, the distance
 * and speed give a duration, and the view then jumps or follows a tween. A new scroll, disabling
 * or, unless it is locked out, a drag ends the move under way. For the second, sizes are compared
 * each frame and the scroll setting is renewed when one has changed.
 */
#include "ui/widgets/ScrollHelpers.h"

#include "engine/Waits.h"
#include "engine/canvas/ScrollView.h"
#include "foundation/SceneExtensions.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

constexpr float ShortestMove = 0.05f; // seconds; a shorter one is a jump

// Out-quintic: most of the way is covered at once.
Vec2 EaseVector(Vec2 from, Vec2 to, float t) {
    // The weight is the share of the way still to go, hence the swapped ends. At half time it is
    // 0.5 to the fifth, so about 97% is already covered.
    return glm::mix(to, from, std::pow(1 - t, 5.f));
}

} // namespace

void AutoScrollToSelectedButton::OnCreated() {
    _scrollRect = TransformExtensions::GetComponentSafe<ScrollView>(Owner());
    // Read before this component first locks the view, or unlocking would restore the locked
    // state. The flags also tell which axes to move while the view is locked.
    _wasScrolling = {_scrollRect->Scrolls(Horizontal), _scrollRect->Scrolls(Vertical)};
    _wasScrollSensitivity = _scrollRect->Sensitivity();
}

void AutoScrollToSelectedButton::Initialize() {
    // The listener comes off the old buttons first, so that a button found again is not heard
    // twice. Buttons destroyed since the last call have null handles.
    const auto listener = Bind<&AutoScrollToSelectedButton::OnButtonClicked>(this);
    for (const Handle<UniversalButton>& button : _buttons) {
        if (button)
            button->OnClickEvent -= listener;
    }
    if (_autoScrollToButtons)
        _buttons = ScrollContent().Owner().GetComponentsInChildren<UniversalButton>();
    for (const Handle<UniversalButton>& button : _buttons)
        button->OnClickEvent += listener;

    if (IsActiveAndEnabled())
        ScrollToFirstEnabledButton().Forget();
}

Task<> AutoScrollToSelectedButton::ScrollToFirstEnabledButton() {
    // Buttons can be destroyed during the wait, so their handles are tested afterwards.
    co_await EndOfFrame(RoutineToken());
    for (const Handle<UniversalButton>& button : _buttons) {
        if (button && button->Enabled()) {
            Scroll(button->GetRectTransform());
            break;
        }
    }
}

void AutoScrollToSelectedButton::OnButtonClicked(UniversalButton& button) {
    Scroll(button.GetRectTransform());
}

void AutoScrollToSelectedButton::Scroll(RectTransform& targetRect, std::optional<float> duration) {
    Scroll(GetRectFocusNormalizedPosition(targetRect), duration);
}

void AutoScrollToSelectedButton::Scroll(Vec2 normalizedPos, std::optional<float> duration) {
    // Ends a running move and a pending scroll to the first button, so that the latest request
    // wins.
    CancelScroll();
    const float seconds = duration.value_or(GetScrollDuration(normalizedPos));
    if (seconds < ShortestMove) {
        _scrollRect->SetNormalizedPosition(normalizedPos);
        // The move that this jump replaces may have locked the view, and its own completion will
        // no longer unlock it.
        StopScroll();
        return;
    }
    if (_disableDragWhileTweening)
        LockScrollability();
    const auto move = [this, start = _scrollRect->NormalizedPosition(), normalizedPos](float t) {
        _scrollRect->SetNormalizedPosition(EaseVector(start, normalizedPos, t));
    };
    // The tween stays linear because EaseVector already shapes the time, and a second easing would
    // distort it.
    _move = Tween(this, seconds, {}, move)
                .SetEase(Ease::Linear)
                .OnComplete(Bind<&AutoScrollToSelectedButton::StopScroll>(this));
}

void AutoScrollToSelectedButton::StopScroll() {
    CancelScroll();
    if (_disableDragWhileTweening)
        RestoreScrollability();
}

void AutoScrollToSelectedButton::CancelScroll() {
    StopRoutines();
    _move.Kill();
}

void AutoScrollToSelectedButton::OnDrag(const PointerEvent&) {
    if (!_disableDragWhileTweening)
        StopScroll();
}

void AutoScrollToSelectedButton::LockScrollability() {
    for (const LayoutAxis axis : {Horizontal, Vertical})
        _scrollRect->SetScrolls(axis, false);
    _scrollRect->SetSensitivity(0);
}

void AutoScrollToSelectedButton::RestoreScrollability() {
    for (const LayoutAxis axis : {Horizontal, Vertical})
        _scrollRect->SetScrolls(axis, _wasScrolling[axis]);
    _scrollRect->SetSensitivity(_wasScrollSensitivity);
}

// The scroll view is asked for anew, since a screen may be set up before it is first shown.
RectTransform& AutoScrollToSelectedButton::ScrollContent() const {
    return GetComponent<ScrollView>()->Content();
}

Vec2 AutoScrollToSelectedButton::GetRectFocusNormalizedPosition(RectTransform& targetRect) const {
    // The sizes and positions read below must be those of the current layout.
    _scrollRect->GetRectTransform().ResolveLayout();
    const Vec2 window = _scrollRect->GetRect().Size();
    const Vec2 range = _scrollRect->Range();

    // Rightwards and downwards from the window's top-left corner.
    const Vec2 pivot = Owner().InverseTransformPoint(targetRect.Owner().Position());
    const Vec2 fromMiddle = pivot + targetRect.GetRect().Center() - _scrollRect->GetRect().Center();
    // Goes from the distance between the middles to that between the top-left corners, with y
    // flipped to count downwards. For a target 100 high whose middle is 250 below that of a window
    // 400 high, the start is 250 + 150 = 400, just past the bottom edge.
    const Vec2 start = fromMiddle * Vec2(1, -1) + (window - targetRect.Size()) / 2.f;

    Vec2 position = _scrollRect->NormalizedPosition();
    for (const LayoutAxis axis : {Horizontal, Vertical}) {
        // Without a range there is nowhere to scroll to, and the division below would fail.
        if (!_wasScrolling[axis] || range[axis] <= 0)
            continue;
        const float share = DistanceToFocus(start[axis], targetRect.Size()[axis], window[axis]) / range[axis];
        // The vertical position grows upwards, so a way down is subtracted. With a range of 500,
        // going down by 100 lowers it by 0.2.
        position[axis] = Clamp01(position[axis] + (axis == Horizontal ? share : -share));
    }
    return position;
}

// Positive towards the end of the content.
float AutoScrollToSelectedButton::DistanceToFocus(float start, float length, float window) const {
    if (_focusType == FocusType::Center)
        return start + (length - window) / 2;
    return start < 0 ? start : std::max(0.f, start + length - window);
}

float AutoScrollToSelectedButton::GetScrollDuration(Vec2 normalizedPos) const {
    const Vec2 way = (normalizedPos - _scrollRect->NormalizedPosition()) * _scrollRect->Range();
    // The range turns normalized positions into canvas units: 300 units at a speed of 300 take a
    // second. A speed of 0 or less gives 0, which Scroll treats as a jump.
    return _scrollSpeed > 0 ? glm::length(way) / _scrollSpeed : 0;
}

void DisableScrollWhenFits::OnCreated() {
    _scroll = TransformExtensions::GetComponentSafe<ScrollView>(Owner());
    if (!_containerRect)
        _containerRect = &_scroll->GetRectTransform();
    if (!_contentRect)
        _contentRect = &_scroll->Content();
}

void DisableScrollWhenFits::OnEnable() {
    // Catches sizes that changed while this was disabled.
    UpdateScroller();
    GlobalEventManager::Subscribe(*this);
}

// A size that moves by less than a float's rounding is taken for the same.
void DisableScrollWhenFits::OnUpdate() {
    const auto moved = [](Vec2 size, Vec2 seen) {
        return !Approximately(size.x, seen.x) || !Approximately(size.y, seen.y);
    };
    if (moved(_containerRect->Size(), _containerSize) || moved(_contentRect->Size(), _contentSize))
        UpdateScroller();
}

// The scroll view itself returns content that fits to its corner.
void DisableScrollWhenFits::UpdateScroller() {
    // Remembered so that OnUpdate can tell when either size next changes.
    _containerSize = _containerRect->Size();
    _contentSize = _contentRect->Size();
    const LayoutAxis axis = _vertical ? Vertical : Horizontal;
    // Content of 300 in a container of 400 stops scrolling, while content of exactly 400 still
    // scrolls.
    _scroll->SetScrolls(axis, _contentSize[axis] >= _containerSize[axis]);
}

} // namespace ember::ui
