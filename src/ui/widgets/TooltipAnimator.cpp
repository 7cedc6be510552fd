/*
 * Moves a tooltip through hidden, showing, shown and hiding, with each change of state guarding
 * the next. The two coroutines wait for the length of a clip, and the late update starts the
 * hiding. `Initialize` puts the object in the hidden state from which showing can begin.
 */
#include "ui/widgets/TooltipAnimator.h"

#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Input.h"

namespace ember::ui {

void TooltipAnimator::Initialize() {
    _state = State::HIDDEN;
    _canvasGroup->SetAlpha(0);
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingOrder(_canvas->Root().SortingOrder() + 1);
    Owner().SetActive(false);
}

Task<> TooltipAnimator::ShowTooltipAsync() {
    if (_state != State::HIDDEN)
        co_return;
    // Set before the wait, so that a second call during the clip returns at once.
    _state = State::SHOWING;
    Owner().SetActive(true);
    co_await Play(ShowAnimName);
    _state = State::SHOWN;
    // Counted from the end of the clip: shown at 10 s with a delay of 3, it hides from 13 s on.
    _hideTime = Time().Now() + _hideDelay;
}

Task<> TooltipAnimator::HideTooltipAsync() {
    if (_state != State::SHOWN)
        co_return;
    _state = State::HIDING;
    co_await Play(HideAnimName);
    _state = State::HIDDEN;
    Owner().SetActive(false);
}

Task<> TooltipAnimator::Play(std::string_view name) {
    // The clip must exist under the state's own name, since its length is what the caller waits
    // for.
    const AnimationClip& clip = Required(Required(_animation->Controller()).FindClip(name));
    _animation->Play(name, 0.f);
    return Delay(clip.Length(), DestroyToken());
}

bool TooltipAnimator::IsClickOverTooltip() const {
    return GetRectTransform().ScreenRect().Contains(GetInput().PointerPosition());
}

void TooltipAnimator::OnLateUpdate() {
    if (_state == State::SHOWN &&
        (Time().Now() >= _hideTime || (GetInput().PointerWentDown() && !IsClickOverTooltip())))
        HideTooltip();
}

} // namespace ember::ui
