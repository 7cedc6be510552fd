/*
 * Drives a hero's animator and the tools in its hands, passing on only changes: the last state and
 * the last tool list are remembered and compared with each request.
 */
#include "city/view/HeroSkinView.h"

#include "engine/Waits.h"
#include "engine/animation/Animator.h"

namespace ember::city {

void HeroSkinView::Play(std::string_view state) {
    if (std::exchange(_previousState, state) != state)
        _animator->Play(state);
}

void HeroSkinView::PlayCrossFade(std::string_view state, float transition) {
    if (std::exchange(_previousState, state) != state)
        _animator->CrossFade(state, transition);
}

Task<> HeroSkinView::PlayAsync(std::string_view state, const CancellationToken& token) {
    // Must be tested before Play, which records the state and would make the two equal every time.
    if (state == _previousState)
        return {};
    Play(state);
    return WaitForEnd(token);
}

Task<> HeroSkinView::PlayCrossFadeAsync(std::string_view state, const CancellationToken& token, float transition) {
    if (state == _previousState)
        return {};
    PlayCrossFade(state, transition);
    return WaitForEnd(token);
}

Task<> HeroSkinView::WaitForEnd(const CancellationToken& token) {
    // The state is copied, so a later request can't change what this wait is for. At a normalized
    // time of 0.4 it goes on, at 1 it ends; a transition counts as playing, and a lost animator
    // ends the wait.
    const auto isPlaying = [animator = _animator, state = _previousState] {
        if (!animator)
            return false;
        const AnimatorStateInfo current = animator->CurrentState();
        return animator->IsInTransition() || (current.name == state && current.normalizedTime < 1);
    };
    return WaitWhile(isPlaying, token);
}

void HeroSkinView::SetWalkSpeed(float speed) {
    _animator->SetFloat("Speed", speed);
}

void HeroSkinView::SetAnimationTools(const Tools* toolAssets) {
    if (std::exchange(_previousTools, toolAssets) == toolAssets)
        return;
    if (toolAssets)
        _tools.Show(*toolAssets, _toolLocators);
    else
        _tools.Clear();
}

} // namespace ember::city
