/*
 * Runs three small motions: a flash that fades in and out, a slide by an offset, and a steady
 * turn. The first two hand their work to tweens, while the turn is advanced by hand in each
 * update.
 */
#include "ui/widgets/SmallAnimations.h"

#include "base/Error.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Canvas.h"
#include "engine/tween/CanvasTweens.h"

namespace ember::ui {
namespace {

constexpr float FadeSeconds = 0.3f;

Handle<RectTransform> RectangleOf(const Component& component) {
    const auto rect = component.GetComponent<RectTransform>();
    if (!rect)
        throw InvalidDataError("{} has no recttransform", component.Owner().Name());
    return rect;
}

} // namespace

// One that was authored inactive starts only when it is first played.
void UiHighlight::OnStart() {
    // `Play` may be what woke the object, so a running sequence keeps it on.
    if (!_sequence.IsActive())
        Owner().SetActive(false);
}

void UiHighlight::Play() {
    // A replay starts over from transparent, and the earlier sequence must not go on driving the
    // same alpha.
    _sequence.Kill();
    _canvasGroup->SetAlpha(0);
    Owner().SetActive(true);
    _sequence = Sequence(this)
                    .Append(TweenAlpha(_canvasGroup, 1, FadeSeconds))
                    .Append(TweenAlpha(_canvasGroup, 0, FadeSeconds))
                    .OnComplete([this] { Owner().SetActive(false); });
}

void UiPositionAnimator::OnStart() {
    // The offset counts from the authored place: (100, 0) with an offset of (0, 50) slides to
    // (100, 50).
    Tween(RectangleOf(*this)->AnchoredPosition() + Vec2(_xOffset, _yOffset));
}

void UiPositionAnimator::Tween(Vec2 newPos) {
    TweenAnchoredPosition(RectangleOf(*this), newPos, _duration).SetDelay(_delay).SetEase(_easeType);
}

void UiAutoRotateAnimation::OnUpdate() {
    const Quat turn = AngleAxis(_speed * Time().DeltaTime(), Axis::Forward);
    // Normalizing keeps rounding errors from building up over many small turns.
    Owner().SetLocalRotation(glm::normalize(Owner().LocalRotation() * turn));
}

} // namespace ember::ui
