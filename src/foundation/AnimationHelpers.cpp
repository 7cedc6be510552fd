/*
 * Helpers around Animator: one plays a clip and returns a wait for its length, one starts an
 * animation at a random moment, and one relays clip events to its own listeners.
 */
#include "foundation/AnimationHelpers.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "foundation/Random.h"

namespace ember::inline foundation {

Task<> UIAnimationUtils::PlayClipAsync(Animator& animator, std::string_view animationName) {
    // An animator without a controller is treated like a missing clip.
    const AnimationClip* clip = animator.Controller() ? animator.Controller()->FindClip(animationName) : nullptr;
    if (!clip) {
        Log::Error("Animator {} : clip not found: {}", animator.Owner().Name(), animationName);
        return {};
    }
    animator.Play(animationName);
    return Delay(clip->Length());
}

void AnimationRandomizer::OnStart() {
    const Handle<Animator> animator = Owner().GetComponentInChildren<Animator>();
    if (!animator)
        return;
    const float moment = Random::Value();
    if (!_animationName.empty())
        return animator->Play(_animationName, moment);

    ClipMixer::Input& own = animator->Mixer()[0];
    // Clip time is in seconds: a moment of 0.25 in a clip of 2 seconds starts at 0.5.
    if (own.clip)
        own.time = moment * own.clip->Length();
    // Each layer enters its current state anew, only at another moment.
    for (StateMachine& layer : own.layers)
        layer.Enter(layer.Current().name, 0, moment);
}

void AnimationOnEventAdapter::OnCreated() {
    if (const Handle<Animator> animator = GetComponent<Animator>())
        animator->ClipEvent += Bind<&AnimationOnEventAdapter::OnEvent>(this);
}

} // namespace ember::inline foundation
