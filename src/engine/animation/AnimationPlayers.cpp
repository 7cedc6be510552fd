/*
 * Moves clips and states forward in time and hands weighted samples to the rig. ClipMixer::Advance
 * steps the inputs that have weight: a clip directly, controller layers through StateMachine,
 * which first looks for a transition and then plays one state, or two during a fade. Both ways end
 * in PlayClip, which adds a sample to the rig and the passed events to the step's list. Weights
 * are multiplied on the way down but not normalised; that is left to AnimationRig::Apply.
 */
#include "engine/animation/AnimationPlayers.h"

#include "engine/animation/AnimationRig.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

using State = AnimatorController::State;

// Samples `clip` at `to` seconds since it began, and reports its events since `from`.
void PlayClip(const AnimationClip* clip, float from, float to, float weight, const AnimationStep& step) {
    if (!clip)
        return;
    const bool loops = clip->IsLooping() && clip->Length() > 0;
    step.rig.Add(*clip, loops ? Repeat(to, clip->Length()) : to, weight);
    for (const AnimationClip::NamedEvent& event : clip->Events()) {
        // In a loop, this is the event's first occurrence at or after `from`. With length 2, an
        // event at 0.5 and a step from 2.4 to 2.6, ceil(1.9 / 2) = 1 gives 2.5, which is passed.
        // An event is reported at most once a step, and not at all when time stands still or runs
        // backwards.
        const float due = event.time + (loops ? std::ceil((from - event.time) / clip->Length()) * clip->Length() : 0);
        // Half open, so an event on the border of two forward steps belongs to the later one
        // alone.
        if (from <= due && due < to)
            step.events.push_back(&event.name);
    }
}

// A state with nothing to play, or only a pose, lasts a second.
float LengthOf(const AnimationClip* clip) {
    return clip && clip->Length() > 0 ? clip->Length() : 1;
}

struct ClipPair {
    const AnimationClip* first;
    const AnimationClip* second = nullptr;
    float secondWeight = 0;
};

ClipPair ClipsOf(const State& state, const AnimatorParameters& parameters) {
    if (state.Blend.empty())
        return {state.Clip};
    const float value = parameters.Get(state.BlendParameter);
    // Expects the thresholds in rising order. Outside their range the nearest point plays alone;
    // between thresholds 0 and 2, a value of 0.5 gives the second clip a weight of 0.25.
    const auto above = std::ranges::find_if(state.Blend, [&](const auto& point) { return point.Threshold > value; });
    if (above == state.Blend.begin() || above == state.Blend.end())
        return {above == state.Blend.end() ? state.Blend.back().Clip : above->Clip};
    return {above[-1].Clip, above->Clip, InverseLerp(above[-1].Threshold, above->Threshold, value)};
}

} // namespace

float AnimatorParameters::Get(std::string_view name) const {
    const auto parameter = std::ranges::find(_parameters, name, &Parameter::name);
    return parameter == _parameters.end() ? 0 : parameter->value;
}

void AnimatorParameters::Set(std::string_view name, float value, bool isTrigger) {
    auto parameter = std::ranges::find(_parameters, name, &Parameter::name);
    if (parameter == _parameters.end())
        parameter = _parameters.insert(parameter, {std::string(name)});
    parameter->value = std::isfinite(value) ? value : 0;
    // The mark follows the latest call, so setting a trigger's name as a plain number stops it
    // from being a trigger.
    parameter->isTrigger = isTrigger;
}

bool AnimatorParameters::IsTrigger(std::string_view name) const {
    const auto parameter = std::ranges::find(_parameters, name, &Parameter::name);
    return parameter != _parameters.end() && parameter->isTrigger;
}

AnimatorStateInfo StateMachine::Playing::Info() const {
    return state ? AnimatorStateInfo{state->Name, normalizedTime, LengthOf(state->Clip)} : AnimatorStateInfo{};
}

void StateMachine::Playing::Advance(const AnimationStep& step, float weight) {
    const auto [first, second, secondWeight] = ClipsOf(*state, step.parameters);
    const float speed = state->Speed * (state->SpeedParameter.empty() ? 1 : step.parameters.Get(state->SpeedParameter));
    const float from = normalizedTime;
    // Both clips share one normalised time, which keeps them in phase whatever their lengths. The
    // rate is blended as well: lengths 1 and 2 at equal weight advance by 0.75 a second. With no
    // second clip its weight is 0, and its stand-by length of 1 has no effect.
    normalizedTime += step.seconds * speed * LerpUnclamped(1 / LengthOf(first), 1 / LengthOf(second), secondWeight);
    PlayClip(first, from * LengthOf(first), normalizedTime * LengthOf(first), weight * (1 - secondWeight), step);
    PlayClip(second, from * LengthOf(second), normalizedTime * LengthOf(second), weight * secondWeight, step);
}

void StateMachine::Enter(std::string_view state, float fadeSeconds, float normalizedTime) {
    // Two states at most are kept. If a fade is interrupted past its half, the new one starts from
    // the incoming state; before that the incoming state is dropped and the old one stays.
    if (IsInTransition() && _faded > _fadeSeconds / 2)
        _current = _next;
    _next = {&Required(_layer->Find(state)), normalizedTime};
    _fadeSeconds = fadeSeconds;
    _faded = 0;
    // A length that is zero, negative or NaN switches at once, so a fade that is under way has a
    // positive length for Advance to divide by.
    if (!(fadeSeconds > 0))
        _current = std::exchange(_next, {});
}

void StateMachine::TakeTransition(AnimatorParameters& parameters) {
    // Judged from the state being entered, so a running fade can itself be interrupted.
    const Playing& latest = IsInTransition() ? _next : _current;
    const auto holds = [&](const auto& condition) { return condition.Holds(parameters.Get(condition.Parameter)); };
    const auto isTrigger = [&](const auto& condition) { return parameters.IsTrigger(condition.Parameter); };

    for (const AnimatorController::Transition& transition : _layer->Transitions) {
        // A transition from any state leaves out the state it leads to, or a lasting condition
        // would restart that state on every step. A trigger is used up when taken, so with one a
        // restart is allowed.
        const bool leavesThisState = transition.From.empty() ? transition.To != latest.state->Name ||
                                                                   std::ranges::any_of(transition.When, isTrigger)
                                                             : transition.From == latest.state->Name;
        // With neither conditions nor an exit time, a state plays through once before it is left;
        // with conditions alone it can be left at any moment.
        const float exitTime = transition.ExitTime.value_or(transition.When.empty() ? 1 : -Unlimited);
        if (!leavesThisState || latest.normalizedTime < exitTime || !std::ranges::all_of(transition.When, holds))
            continue;
        for (const AnimatorController::Condition& condition : transition.When) {
            if (isTrigger(condition))
                parameters.Set(condition.Parameter, 0, true);
        }
        // The first transition that fits wins, and only its triggers have been reset; at most one
        // is taken per step.
        return Enter(transition.To, transition.Duration, 0);
    }
}

void StateMachine::Advance(const AnimationStep& step, float weight) {
    TakeTransition(step.parameters);
    if (IsInTransition() && (_faded += step.seconds) >= _fadeSeconds)
        _current = std::exchange(_next, {});
    // 0.1 seconds into a fade of 0.4, the incoming state has a quarter of the weight and the
    // current one the rest.
    const float nextWeight = IsInTransition() ? _faded / _fadeSeconds : 0;
    _current.Advance(step, weight * (1 - nextWeight));
    if (IsInTransition())
        _next.Advance(step, weight * nextWeight);
}

void ClipMixer::Input::SetController(const AnimatorController* controller) {
    layers.clear();
    if (!controller)
        return;
    // Each machine starts in its layer's first state and keeps a pointer to the layer, so the
    // controller must outlive it.
    for (const AnimatorController::StateLayer& layer : controller->Layers())
        layers.emplace_back(layer);
}

ClipMixer::Input& ClipMixer::operator[](int index) {
    return At(_inputs, index);
}

const ClipMixer::Input& ClipMixer::operator[](int index) const {
    return At(_inputs, index);
}

void ClipMixer::Advance(const AnimationStep& step) {
    for (Input& input : _inputs) {
        if (!(input.weight > 0))
            continue;
        const float from = input.time;
        // The input's speed moves its clip only; the layers get the step unscaled. A speed that is
        // not finite holds the clip still.
        input.time += std::isfinite(input.speed) ? step.seconds * input.speed : 0;
        PlayClip(input.clip, from, input.time, input.weight, step);
        for (StateMachine& layer : input.layers)
            layer.Advance(step, input.weight);
    }
}

} // namespace ember::inline engine
