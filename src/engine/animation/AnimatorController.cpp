/*
 * Reads transition conditions from text, checks layers after loading, and looks up states and
 * clips by name. StateMachine builds on that check: it starts in a layer's first state and enters
 * the targets of transitions by name. It asks Condition::Holds with a parameter's present value.
 */
#include "engine/animation/AnimatorController.h"

#include "base/JsonValue.h"

#include <algorithm>

namespace ember::inline engine {

bool AnimatorController::Condition::ReadContent(const JsonValue& json) {
    constexpr std::pair<std::string_view, Test> Operators[] = {
        {" == ", Test::Equal}, {" != ", Test::NotEqual}, {" < ", Test::Less}, {" > ", Test::Greater}};

    const std::string& text = json.AsString();
    for (const auto& [sign, test] : Operators) {
        // The spaces belong to the sign: "Speed > 1" becomes "Speed", Greater and 1.
        if (const size_t at = text.find(sign); at != std::string::npos) {
            *this = {text.substr(0, at), test, JsonValue::Parse(text.substr(at + sign.size())).AsFloat()};
            return true;
        }
    }
    // A leftover space or sign is refused and not taken for part of a name, so "Speed>1" and
    // "Speed >= 1" both throw.
    if (text.find_first_of(" <>=") != std::string::npos)
        throw InvalidDataError("a condition is \"Name\", \"!Name\" or like \"Name > 1\", with <, >, == or !=");
    *this = text.starts_with('!') ? Condition{text.substr(1), Test::Equal} : Condition{text};
    return true;
}

bool AnimatorController::Condition::Holds(float value) const {
    switch (Comparison) {
    case Test::Equal: return value == Number;
    case Test::Less: return value < Number;
    case Test::Greater: return value > Number;
    case Test::NotEqual: break;
    }
    return value != Number;
}

const AnimatorController::State* AnimatorController::StateLayer::Find(std::string_view name) const {
    // If two states share a name, the first is found and the other cannot be reached by name.
    const auto state = std::ranges::find(States, name, &State::Name);
    return state == States.end() ? nullptr : &*state;
}

void AnimatorController::StateLayer::OnAfterLoad() const {
    if (States.empty())
        throw InvalidDataError("a layer needs a state");
    for (const Transition& transition : Transitions) {
        // An empty From stands for any state, so it is not looked up.
        if (!Find(transition.To) || (!transition.From.empty() && !Find(transition.From)))
            throw InvalidDataError("the transition from \"{}\" to \"{}\" names no state", transition.From,
                                   transition.To);
    }
}

std::vector<const AnimationClip*> AnimatorController::Clips() const {
    std::vector<const AnimationClip*> clips;
    for (const StateLayer& layer : _layers) {
        for (const State& state : layer.States) {
            clips.push_back(state.Clip);
            for (const BlendPoint& point : state.Blend)
                clips.push_back(point.Clip);
        }
    }
    // States and blend points may lack a clip; the nulls go, because CheckClips and FindClip
    // dereference what is listed. A clip that is used twice stays in twice.
    std::erase(clips, nullptr);
    return clips;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    const std::vector<const AnimationClip*> clips = Clips();
    const auto clip = std::ranges::find(clips, name, &Asset::Name);
    // The pointer leads to the clip itself, so it stays valid after this temporary list is gone.
    return clip == clips.end() ? nullptr : *clip;
}

} // namespace ember::inline engine
