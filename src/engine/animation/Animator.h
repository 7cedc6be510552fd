#pragma once

#include "base/Event.h"
#include "engine/animation/AnimationPlayers.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

// Plays a controller's states, or a single clip, on its object and those below it.
// Deactivating it sends it back to its first states; its parameters stay.
class Animator : public Component {
public:
    // A clip's named event has been passed.
    Event<const std::string&> ClipEvent;

    Animator();
    ~Animator() override;

    const AnimatorController* Controller() const { return _controller; }
    void SetController(const AnimatorController* controller);
    // Input 0 is this animator's own controller or clip, at full weight. More inputs can be added and mixed with it.
    ClipMixer& Mixer();

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    bool GetBool(std::string_view name) const { return _parameters.Get(name) != 0; }
    int GetInteger(std::string_view name) const { return SaturatingCast(_parameters.Get(name)); }
    float GetFloat(std::string_view name) const { return _parameters.Get(name); }
    void SetBool(std::string_view name, bool value) { _parameters.Set(name, value ? 1 : 0); }
    void SetInteger(std::string_view name, int value) { _parameters.Set(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value) { _parameters.Set(name, value); }
    // Stays set until a transition takes it.
    void SetTrigger(std::string_view name) { _parameters.Set(name, 1, true); }
    void ResetTrigger(std::string_view name) { _parameters.Set(name, 0, true); }

    // These act on the first layer that has the state, and log an error when none has.
    bool HasState(std::string_view state) const;
    // Without a time, a state that is playing already goes on.
    void Play(std::string_view state, std::optional<float> normalizedTime = {});
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);

    // An inactive animator is in no state.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    AnimatorStateInfo NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Steps now, and writes the pose; with no time it only shows what `Play` and the parameters have changed.
    void Evaluate(float seconds = 0);
    // Logs every track of its clips that names nothing here.
    void CheckClips();

private:
    friend class AnimatorList;

    void OnEnable() override;
    void OnDisable() override;
    AnimationRig& Rig();
    const StateMachine* ActiveLayer(int layer) const;
    StateMachine* LayerWith(std::string_view state);

    const AnimatorController* _controller = nullptr;
    const AnimationClip* _clip = nullptr;
    float _speed = 1;
    bool _unscaledTime = false;
    DESCRIBE(Animator, Component, _controller, _clip, _speed, _unscaledTime);

    AnimatorParameters _parameters;
    ClipMixer _mixer;
    std::unique_ptr<AnimationRig> _rig;
    std::vector<const std::string*> _passedEvents;
    std::vector<const std::string*> _spareEvents;
    bool _isListed = false;
};

// The engine's list of enabled animators.
class AnimatorList {
public:
    void Update();

private:
    friend class Animator;

    std::vector<Handle<Animator>> _animators;
};

} // namespace ember::inline engine
