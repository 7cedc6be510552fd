/*
 * Shows one city's marker, switches its looks by state, and reports clicks with itself as the
 * argument. State changes scale the root through _stateTweener, while the tooltip runs on a
 * sequence of its own, so neither cuts the other short. Initialize has to come before
 * GetCityPoint, since it stores the address of the point.
 */
#include "globalmap/GlobalMapCityWidget.h"

#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/tween/CanvasTweens.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::globalmap {
namespace {

constexpr float TooltipFadeSeconds = 0.1f;

} // namespace

void GlobalMapCityWidget::OnCreated() {
    _lockedTooltip->SetAlpha(0);
    _lockedTooltip->Owner().SetActive(false);
    SetInteractable(true);
    SetArrowVisible(false);
}

void GlobalMapCityWidget::OnDestroy() {
    _stateTweener.Kill();
    _lockedTooltipSequence.Kill();
}

void GlobalMapCityWidget::Initialize(const CityPoint& cityPoint, Delegate<void(GlobalMapCityWidget&)> onClick) {
    _cityPoint = &cityPoint;
    _btn->SetCallback({this, [this, onClick] { onClick(*this); }});
}

Task<> GlobalMapCityWidget::SetState(States state, bool animated, CancellationToken token) {
    _state = state;
    _stateTweener.Kill();
    if (animated)
        co_await ScaleTo(0, _disappearDuration, token);
    // Reads the field and not the parameter, so an older change that resumes after a newer one has
    // begun still shows the newest state.
    ShowLooksOf(_state);
    if (animated)
        co_await ScaleTo(1, _appearDuration, token);
}

Task<> GlobalMapCityWidget::ScaleTo(float scale, float duration, CancellationToken token) {
    _stateTweener = TweenScale(_root, Vec3(scale), duration);
    return WaitWhile({this, [this] { return _stateTweener.IsActive(); }}, token);
}

void GlobalMapCityWidget::ShowLooksOf(States state) {
    for (const StateRefs& entry : _statesRefs) {
        for (const Handle<SceneObject>& object : entry.Refs)
            object->SetActive(false);
    }
    // Showing needs a second pass: in a single one, an object shared by two states could be
    // switched on for the right entry and off again by a later one.
    for (const StateRefs& entry : _statesRefs) {
        if (entry.State != state)
            continue;
        for (const Handle<SceneObject>& object : entry.Refs)
            object->SetActive(true);
    }
}

void GlobalMapCityWidget::SetInteractable(bool interactable) {
    _canvasGroup->SetInteractable(interactable);
    _canvasGroup->SetBlocksPointer(interactable);
}

void GlobalMapCityWidget::SetArrowVisible(bool visible) {
    _arrowRoot->SetActive(visible);
}

void GlobalMapCityWidget::ShowLockedCityTooltip() {
    // Without this, a second tap would leave the first sequence running, and its last callback
    // would hide the tooltip too early.
    _lockedTooltipSequence.Kill();
    _lockedTooltip->Owner().SetActive(true);
    // Insert takes a time from the sequence's start: with a duration of 1 the tooltip fades in
    // until 0.1 s, stays, fades out from 1 to 1.1 s, and is then deactivated.
    _lockedTooltipSequence = Sequence(this)
                                 .Append(TweenAlpha(_lockedTooltip, 1, TooltipFadeSeconds))
                                 .Insert(_lockedTooltipDuration, TweenAlpha(_lockedTooltip, 0, TooltipFadeSeconds))
                                 .AppendCallback({this, [this] { _lockedTooltip->Owner().SetActive(false); }});
}

} // namespace ember::globalmap
