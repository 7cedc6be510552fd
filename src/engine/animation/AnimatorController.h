#pragma once

#include "engine/animation/AnimationClip.h"

namespace ember::inline engine {

// The named states of an animator, and when it goes from one to another. docs/animation.md gives the format.
class AnimatorController final : public Asset {
public:
    struct BlendPoint {
        float Threshold = 0;
        const AnimationClip* Clip = nullptr;
        DESCRIBE(BlendPoint, void, Threshold, Clip);
    };

    struct State {
        std::string Name;
        const AnimationClip* Clip = nullptr;
        float Speed = 1;
        std::string SpeedParameter;
        // In place of `Clip`: the two clips around the parameter's value, mixed and in step with each other.
        std::string BlendParameter;
        std::vector<BlendPoint> Blend;
        DESCRIBE(State, void, Name, Clip, Speed, SpeedParameter, BlendParameter, Blend);
    };

    // "Open", "!Open", or a parameter compared with a number by <, >, == or !=.
    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        bool ReadContent(const JsonValue& json);
        bool Holds(float value) const;

        std::string Parameter;
        Test Comparison = Test::NotEqual;
        float Number = 0;
    };

    struct Transition {
        // Empty for any other state; a trigger restarts the state itself too.
        std::string From;
        std::string To;
        std::vector<Condition> When;
        float Duration = 0;
        // The normalised time that `From` must have reached. A transition with no condition waits for 1.
        std::optional<float> ExitTime;
        DESCRIBE(Transition, void, From, To, When, Duration, ExitTime);
    };

    // It starts in its first state. Layers run side by side, on different properties.
    struct StateLayer {
        const State* Find(std::string_view name) const;
        void OnAfterLoad() const;

        std::vector<State> States;
        std::vector<Transition> Transitions;
        DESCRIBE(StateLayer, void, States, Transitions);
    };

    const std::vector<StateLayer>& Layers() const { return _layers; }
    std::vector<const AnimationClip*> Clips() const;
    // By the clip's name; null when there is none.
    const AnimationClip* FindClip(std::string_view name) const;

private:
    std::vector<StateLayer> _layers;
    DESCRIBE(AnimatorController, Asset, _layers);
};

} // namespace ember::inline engine
