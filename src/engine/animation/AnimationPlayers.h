#pragma once

#include "engine/animation/AnimatorController.h"

namespace ember::inline engine {

class AnimationRig;

// An animator's parameters. All are numbers, and one that was never set is 0.
class AnimatorParameters {
public:
    float Get(std::string_view name) const;
    void Set(std::string_view name, float value, bool isTrigger = false);
    bool IsTrigger(std::string_view name) const;

private:
    struct Parameter {
        std::string name;
        float value;
        bool isTrigger;
    };

    std::vector<Parameter> _parameters;
};

// What one step of an animator shares among its players.
struct AnimationStep {
    float seconds;
    AnimatorParameters& parameters;
    AnimationRig& rig;
    // The named events that were passed.
    std::vector<const std::string*>& events;
};

struct AnimatorStateInfo {
    // Empty for no state.
    std::string_view name;
    // Goes on rising after the clip's end.
    float normalizedTime = 0;
    float length = 0;
};

// Where an animator is in one layer of a controller.
class StateMachine {
public:
    explicit StateMachine(const AnimatorController::StateLayer& layer)
        : _layer(&layer), _current{&layer.States.at(0)} {}

    bool HasState(std::string_view name) const { return _layer->Find(name) != nullptr; }
    void Enter(std::string_view state, float fadeSeconds, float normalizedTime);
    // During a transition the current state is still the one being left.
    AnimatorStateInfo Current() const { return _current.Info(); }
    AnimatorStateInfo Next() const { return _next.Info(); }
    bool IsInTransition() const { return _next.state != nullptr; }

    void Advance(const AnimationStep& step, float weight);

private:
    struct Playing {
        AnimatorStateInfo Info() const;
        void Advance(const AnimationStep& step, float weight);

        const AnimatorController::State* state = nullptr;
        float normalizedTime = 0;
    };

    void TakeTransition(AnimatorParameters& parameters);

    const AnimatorController::StateLayer* _layer;
    Playing _current;
    Playing _next;
    float _fadeSeconds = 0;
    float _faded = 0;
};

// A flat weighted mix of inputs, each a clip, a controller or nothing. Inputs with no weight stand still.
class ClipMixer {
public:
    struct Input {
        void SetController(const AnimatorController* controller);

        float weight = 0;
        const AnimationClip* clip = nullptr;
        float time = 0;
        float speed = 1;
        std::vector<StateMachine> layers;
    };

    // Throws for an index that is out of range.
    Input& operator[](int index);
    const Input& operator[](int index) const;
    int InputCount() const { return static_cast<int>(_inputs.size()); }
    void SetInputCount(int count) { _inputs.resize(static_cast<size_t>(count)); }

    void Advance(const AnimationStep& step);

private:
    std::vector<Input> _inputs;
};

} // namespace ember::inline engine
