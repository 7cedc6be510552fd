#include "battle/BattleFx.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleEmitter.h"

namespace ember::battle {

void FxActivateAction_PlayAllParticlesInHierachy::Execute() {
    for (const Handle<ParticleEmitter>& emitter : _root->GetComponentsInChildren<ParticleEmitter>())
        emitter->Play();
}

void FxActivateAction_PlayAnimationL::Execute() {
    _animation->Play(_animation->CurrentState().name, 0);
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
