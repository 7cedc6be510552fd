#pragma once

#include "base/Event.h"
#include "base/Task.h"
#include "engine/scene/Component.h"

#include <string>

namespace ember::inline engine {
class Animator;
}

namespace ember::inline foundation {

namespace UIAnimationUtils {

// Plays the state of that name, and waits for the length of the clip of that name in scaled time. A missing clip is
// logged, and nothing is waited for.
Task<> PlayClipAsync(Animator& animator, std::string_view animationName);

} // namespace UIAnimationUtils

// Starts the animator on or below its object at a random moment, so that copies of one thing do not move in step.
class AnimationRandomizer final : public Component {
private:
    void OnStart() override;

    // Empty for whatever is playing.
    std::string _animationName;
    DESCRIBE(AnimationRandomizer, Component, _animationName);
};

// Passes on the named events of the clips that the animator on its object plays.
class AnimationOnEventAdapter final : public Component {
public:
    Event<const std::string&> OnAnimationEvent;

    void OnEvent(const std::string& id) { OnAnimationEvent(id); }

private:
    void OnCreated() override;

    DESCRIBE(AnimationOnEventAdapter, Component);
};

} // namespace ember::inline foundation
