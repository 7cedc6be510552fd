/*
 * Drives a marker's view from its show to its hide, and supplies the position and pivot by which
 * it is attached to the world. Once shown, a marker with a limited life waits in
 * HideAfterLifetime, and a reset of its model's timer replaces that wait with a new one.
 * ArrowPointer fits its animations around the same wait, and both kinds stop taking resets in
 * BeginHiding.
 */
#include "adventure/ui/markers/WorldMarkers.h"

#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"

#include <limits>

namespace ember::adventure {

MarkerPointerModel& WorldMarker::Model() const {
    return CheckedCast<MarkerPointerModel>(Required(ComponentModel()));
}

Task<> WorldMarker::ShowInitiation(ember::CancellationToken token) {
    _hidden = false;
    co_await UIComponent::ShowInitiation(token);
    Model().ResetTimerEvent += Bind<&WorldMarker::OnResetTimer>(this);
}

Task<> WorldMarker::ShowCompletion(ember::CancellationToken token) {
    co_await UIComponent::ShowCompletion(token);
    if (!Model().Infinite)
        StartTimedHide();
}

void WorldMarker::StartTimedHide() {
    HideAfterLifetime(CancellationToken()).Forget();
}

Task<> WorldMarker::HideAfterLifetime(ember::CancellationToken token) {
    if (_hidden)
        co_return;
    if (_hideCancellationSource)
        _hideCancellationSource->Cancel();
    _hideCancellationSource = CancellationSource::Linked({token, DestroyToken()});
    // This wait's own token: a reset during the delay replaces the member, and the check
    // afterwards must see the cancellation of this wait, not of the newer one.
    const ember::CancellationToken wait = _hideCancellationSource->Token();
    // A wait of zero or less skips the delay: an ArrowPointer with a lifetime of 0.2 and a show of
    // 0.35 gets -0.15 and hides at once.
    if (const float seconds = WaitBeforeHide(); seconds > std::numeric_limits<float>::min())
        co_await Delay(seconds, wait);
    if (!_hidden && !wait.IsCancellationRequested())
        HideAsync().Forget();
}

void WorldMarker::BeginHiding() {
    _hidden = true;
    Model().ResetTimerEvent -= Bind<&WorldMarker::OnResetTimer>(this);
}

Task<> WorldMarker::HideInitiation(ember::CancellationToken token) {
    BeginHiding();
    co_await UIComponent::HideInitiation(token);
}

Task<> ArrowPointer::ShowCompletion(ember::CancellationToken token) {
    if (_animator)
        _animator->Play("Show", 0.f);
    // Goes past WorldMarker's version, which would start the timed wait before the show animation
    // has run. With a show of 0.35 and a lifetime of 3, that wait is 2.65.
    co_await UIComponent::ShowCompletion(token);
    if (Model().Infinite)
        co_return;
    co_await Delay(_showDuration, token);
    StartTimedHide();
}

Task<> ArrowPointer::HideInitiation(ember::CancellationToken token) {
    BeginHiding();
    if (!IsDestroyed() && _animator) {
        // The loop of the second layer ends its cycle first.
        const AnimatorStateInfo loop = _animator->CurrentState(1);
        // At a normalizedTime of 2.25 and a length of 0.8 s, 0.2 s of the current cycle has run
        // and 0.6 s is left.
        const float left = loop.length - std::fmod(loop.normalizedTime, 1.f) * loop.length;
        if (left > 0)
            co_await Delay(left, token);
        if (_hideDuration > 0) {
            _animator->Play("Hide", 0.f);
            co_await Delay(_hideDuration, token);
        }
    }
    co_await UIComponent::HideInitiation(token);
}

WorldArrowModel& WorldArrow::ArrowModel() const {
    return CheckedCast<WorldArrowModel>(Model());
}

Task<> WorldArrow::ShowInitiation(ember::CancellationToken token) {
    Owner().SetLocalRotation(FromEuler({0, 0, ArrowModel().Rotation}));
    co_await WorldMarker::ShowInitiation(token);
}

Vec3 MarkerWorldAttachTarget::WorldPosition() const {
    return Owner().Position();
}

void MarkerWorldAttachTarget::SetWorldPosition(Vec3 position) {
    Owner().SetPosition(position);
}

Vec3 MarkerWorldAttachTarget::LocalPosition() const {
    return Vec3(RectTransform::Of(Owner()).AnchoredPosition(), 0);
}

// An anchored position has two axes, so z is dropped here and LocalPosition gives it back as 0.
void MarkerWorldAttachTarget::SetLocalPosition(Vec3 position) {
    RectTransform::Of(Owner()).SetAnchoredPosition(Vec2(position));
}

std::shared_ptr<const city::IPivot> MarkerWorldAttachTarget::Pivot() const {
    return _marker ? _marker->Pivot() : nullptr;
}

void MarkerWorldAttachTarget::OnAuthored() {
    if (!_marker)
        _marker = Owner().GetComponent<WorldMarker>();
}

} // namespace ember::adventure
