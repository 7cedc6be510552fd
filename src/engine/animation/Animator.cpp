/*
 * Drives animators once per update and connects their mixer, rig and events. AnimatorList::Update
 * calls Evaluate on the active ones, which advances the mixer, applies the samples that this
 * gathered in the rig, and raises the passed events last, when the pose is already written. Mixer
 * and rig are created on first use. An animator lists itself when enabled, but leaves the list
 * only at the end of an update.
 */
#include "engine/animation/Animator.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/animation/AnimationRig.h"

#include <algorithm>

namespace ember::inline engine {

// Both are defined here because the unique_ptr member needs AnimationRig as a complete type, and
// the header only declares it.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
    // Creates input 0, which ActiveLayer, being const, reads without creating it.
    Mixer();
    // An animator disabled and enabled again between two updates is still listed and must not be
    // added twice, or it would step twice.
    if (!std::exchange(_isListed, true))
        Engine::Service<AnimatorList>()._animators.emplace_back(this);
}

void Animator::OnDisable() {
    // If the object is still active, only this component was switched off, and it keeps its place
    // for when it is enabled again.
    if (Owner().IsActiveInHierarchy())
        return;
    Mixer()[0].time = 0;
    if (_controller)
        Mixer()[0].SetController(_controller);
}

void Animator::SetController(const AnimatorController* controller) {
    _controller = controller;
    Mixer()[0].SetController(controller);
}

ClipMixer& Animator::Mixer() {
    if (_mixer.InputCount() == 0) {
        _mixer.SetInputCount(1);
        _mixer[0].weight = 1;
        _mixer[0].clip = _clip;
        _mixer[0].SetController(_controller);
    }
    return _mixer;
}

AnimationRig& Animator::Rig() {
    if (!_rig)
        _rig = std::make_unique<AnimationRig>(Owner());
    return *_rig;
}

bool Animator::HasState(std::string_view state) const {
    // Asks the controller and not the mixer, so it also works before the mixer has been filled.
    return _controller &&
           std::ranges::any_of(_controller->Layers(), [&](const auto& layer) { return layer.Find(state); });
}

StateMachine* Animator::LayerWith(std::string_view state) {
    for (StateMachine& layer : Mixer()[0].layers) {
        if (layer.HasState(state))
            return &layer;
    }
    Log::Error("The animator of {} has no state \"{}\".", Owner().Path(), state);
    return nullptr;
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime) {
    StateMachine* layer = LayerWith(state);
    // During a transition the state is entered even if it is the current one, which ends the fade.
    if (layer && (normalizedTime || layer->IsInTransition() || layer->Current().name != state))
        layer->Enter(state, 0, normalizedTime.value_or(0));
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    if (StateMachine* layer = LayerWith(state))
        layer->Enter(state, seconds, normalizedTime);
}

const StateMachine* Animator::ActiveLayer(int layer) const {
    const bool exists = IsActiveAndEnabled() && layer >= 0 && layer < std::ssize(_mixer[0].layers);
    return exists ? &_mixer[0].layers[layer] : nullptr;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    return ActiveLayer(layer) ? ActiveLayer(layer)->Current() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::NextState(int layer) const {
    return ActiveLayer(layer) ? ActiveLayer(layer)->Next() : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return ActiveLayer(layer) && ActiveLayer(layer)->IsInTransition();
}

void Animator::Evaluate(float seconds) {
    Mixer().Advance({seconds * _speed, _parameters, Rig(), _passedEvents});
    Rig().Apply();
    if (_passedEvents.empty())
        return;
    // The handlers read the events from a vector of their own, so that one who plays a clip again starts a fresh
    // list; the two keep their room, and a step in the snow costs no allocation.
    std::vector<const std::string*> passed = std::exchange(_passedEvents, std::move(_spareEvents));
    for (const std::string* event : passed)
        ClipEvent(*event);
    passed.clear();
    _spareEvents = std::move(passed);
}

void Animator::CheckClips() {
    // Called for its logging, but it also binds the clip, so the rest values are those of this
    // moment.
    if (_clip)
        Rig().BindClip(*_clip);
    if (!_controller)
        return;
    for (const AnimationClip* clip : _controller->Clips())
        Rig().BindClip(*clip);
}

void AnimatorList::Update() {
    // By index, since an event handler may enable another animator, which appends to the list;
    // that one is still stepped in this pass.
    for (size_t i = 0; i < _animators.size(); ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->IsActiveAndEnabled()) {
            const float seconds = animator->_unscaledTime ? Time().UnscaledDeltaTime() : Time().DeltaTime();
            Log::Guarded([&] { animator->Evaluate(seconds); });
        }
    }
    std::erase_if(_animators, [](const Handle<Animator>& animator) {
        // The assignment clears the mark of an animator as it drops out, so that OnEnable can list
        // it again.
        return !animator || !(animator->_isListed = animator->IsActiveAndEnabled());
    });
}

} // namespace ember::inline engine
