#include "battle/BattleFx.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"

namespace ember::battle {

void FxActivateAction_ClearTrails::Execute() {
    for (const Handle<TrailRenderer>& trail : _trails)
        if (trail)
            trail->Clear();
}

void FxActivateAction_PlayAllParticlesInHierachy::Execute() {
    for (const Handle<ParticleEmitter>& emitter : _root->GetComponentsInChildren<ParticleEmitter>())
        emitter->Play();
}

void FxActivateAction_PlayAnimationL::Execute() {
    // An effect is played as soon as it is made, before its animator has taken a step: its own clip, or the state
    // that its controller begins in, is there all the same.
    ClipMixer::Input& own = _animation->Mixer()[0];
    if (own.clip)
        own.time = 0;
    else if (!own.layers.empty())
        _animation->Play(own.layers.front().Current().name, 0);
}

void FxActivateAction_PlayParticles::Execute() {
    _particleSystem->Play();
}

void BattleFxBase::Play() {
    for (const auto& action : _actions) {
        if (action)
            action->Execute();
    }
    OnPlay();
}

} // namespace ember::battle
