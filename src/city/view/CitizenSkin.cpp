/*
 * Plays a citizen's walk and process animations through one mixer and cross-fades between them. A
 * switch records the weights as they stand and starts a timer, and the updates after it move the
 * weights towards the new input until the time is up. InitializeAnimations has to come first,
 * since a switch looks its index up in the list stored there.
 */
#include "city/view/CitizenSkin.h"

#include "city/view/CitizenAnimationConfig.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"
#include "foundation/MathUtils.h"

namespace ember::city {

namespace {

constexpr float BlendSeconds = 0.5f;

// Input 0 is the walk, so DefaultAnimation, -1, maps to 0 and process animation 2 to input 3.
int InputOf(int animationIndex) {
    return animationIndex + 1;
}

} // namespace

void CitizenSkin::InitializeAnimations(const AnimatorController* motion, CitizenAnimations processAnimations) {
    _processAnimationConfigs = std::move(processAnimations);
    const int count = static_cast<int>(_processAnimationConfigs.size());

    _animator->SetController(motion);
    ClipMixer& mixer = _animator->Mixer();
    mixer.SetInputCount(count + 1);
    for (int i = 0; i < count; ++i)
        Required(At(_processAnimationConfigs, i)).CreatePlayable(mixer[InputOf(i)]);
}

bool CitizenSkin::SwitchAnimationTo(int index) {
    if (std::exchange(_currentAnimationIndex, index) == index)
        return false;

    const ClipMixer& mixer = _animator->Mixer();
    // Taken from the mixer itself, so a switch in the middle of a fade goes on from the mix on
    // show without a jump.
    _mixerWeightsBefore.clear();
    for (int i = 0; i < mixer.InputCount(); ++i)
        _mixerWeightsBefore.push_back(mixer[i].weight);

    const CitizenAnimationConfigBase* process = CurrentProcessAnimation();
    // Without blending the timer starts at its end, so the next update puts the full weight on the
    // new input.
    _mixerBlendTime = process && !process->UseBlending() ? BlendSeconds : 0;
    if (process)
        _tools.Show(process->ToolsAssetReferences(), _toolLocators);
    else
        _tools.Clear();
    return true;
}

void CitizenSkin::SetSpeed(float speed) {
    _animator->SetFloat("Speed", speed);
    if (const CitizenAnimationConfigBase* process = CurrentProcessAnimation(); process && process->UpdateSpeed())
        _animator->Mixer()[InputOf(_currentAnimationIndex)].speed = speed;
}

void CitizenSkin::TiltHead(Quat rotation) {
    if (!_headPivot)
        return;
    // Call this at most once between two updates: a second call would save the tilted pose as the
    // untilted one.
    _untiltedHead = _headPivot->LocalRotation();
    _headPivot->SetRotation(rotation * _headPivot->Rotation());
}

void CitizenSkin::OnUpdate() {
    // Under a clip that leaves the head alone, the tilts would add up.
    if (const auto rotation = std::exchange(_untiltedHead, std::nullopt))
        _headPivot->SetLocalRotation(*rotation);
    if (_mixerBlendTime)
        UpdateBlending();
}

void CitizenSkin::UpdateBlending() {
    *_mixerBlendTime += Time().DeltaTime();
    const float blended = MathUtils::SmoothStep(0, BlendSeconds, *_mixerBlendTime);
    ClipMixer& mixer = _animator->Mixer();
    // Halfway, at 0.25 seconds, an input that had weight 1 is at 0.5, and so is the new one if it
    // came from 0.
    for (int i = 0; i < mixer.InputCount(); ++i)
        mixer[i].weight = Lerp(At(_mixerWeightsBefore, i), i == InputOf(_currentAnimationIndex) ? 1.f : 0.f, blended);
    if (*_mixerBlendTime >= BlendSeconds)
        _mixerBlendTime.reset();
}

const CitizenAnimationConfigBase* CitizenSkin::CurrentProcessAnimation() const {
    // The walk has no entry in the list, and its index of -1 must not reach the lookup.
    return _currentAnimationIndex == DefaultAnimation ? nullptr : At(_processAnimationConfigs, _currentAnimationIndex);
}

} // namespace ember::city
