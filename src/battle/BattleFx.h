#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class ParticleEmitter;
class TrailRenderer;
} // namespace ember::inline engine

namespace ember::battle {

// One thing that an effect does when it plays.
class FxActivateActionBase {
public:
    virtual ~FxActivateActionBase() = default;
    virtual void Execute() = 0;
    DESCRIBE(FxActivateActionBase, void);
};

// Takes back what its trails have drawn, so that a streak begins anew with the effect.
class FxActivateAction_ClearTrails final : public FxActivateActionBase {
public:
    void Execute() override;

private:
    std::vector<Handle<TrailRenderer>> _trails;
    DESCRIBE(FxActivateAction_ClearTrails, FxActivateActionBase, _trails);
};

// Every particle emitter on the object and below it.
class FxActivateAction_PlayAllParticlesInHierachy final : public FxActivateActionBase {
public:
    void Execute() override;

private:
    Handle<SceneObject> _root;
    DESCRIBE(FxActivateAction_PlayAllParticlesInHierachy, FxActivateActionBase, _root);
};

// Plays its animator's own clip again from the start, or the state that its controller begins in.
class FxActivateAction_PlayAnimationL final : public FxActivateActionBase {
public:
    void Execute() override;

private:
    Handle<Animator> _animation;
    DESCRIBE(FxActivateAction_PlayAnimationL, FxActivateActionBase, _animation);
};

// One particle emitter.
class FxActivateAction_PlayParticles final : public FxActivateActionBase {
public:
    void Execute() override;

private:
    Handle<ParticleEmitter> _particleSystem;
    DESCRIBE(FxActivateAction_PlayParticles, FxActivateActionBase, _particleSystem);
};

// A flash, a puff or a spark that a blow, a shot or a hit sets off.
class BattleFxBase : public Component {
public:
    // The actions in order, then `OnPlay`.
    void Play();

protected:
    virtual void OnPlay() {}

private:
    std::vector<std::shared_ptr<FxActivateActionBase>> _actions;
    DESCRIBE(BattleFxBase, Component, _actions);
};

} // namespace ember::battle
