/*
 * Works out when a component's hooks run. RefreshRunning compares the state that the component
 * should have with _running and calls OnEnable or OnDisable only on a change, so it can be called
 * repeatedly.
 */
#include "engine/scene/Component.h"

#include "base/Log.h"
#include "engine/scene/SceneManager.h"

namespace ember::inline engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshRunning();
}

CancellationToken Component::DestroyToken() const {
    if (!_destruction)
        _destruction.emplace();
    if (_dying)
        _destruction->Cancel();
    return _destruction->Token();
}

CancellationToken Component::RoutineToken() {
    if (_dying)
        return DestroyToken();
    if (!_routines)
        _routines.emplace();
    return _routines->Token();
}

void Component::StopRoutines() {
    // The source is taken out before it is cancelled, so a token asked for during the cancellation
    // comes from a fresh one.
    if (const auto routines = std::exchange(_routines, std::nullopt))
        Log::Guarded([&] { routines->Cancel(); });
}

void Component::DestroyComponent() {
    Scenes().DestroyLater(*this);
}

void Component::CreateIfActive() {
    if (_created || _dying || !_owner || !_owner->IsActiveInHierarchy())
        return;
    // Set before the hook, so that a nested call does not create it twice.
    _created = true;
    Log::Guarded([this] { OnCreated(); });
}

void Component::RefreshRunning() {
    const bool active = !_dying && _owner && _owner->IsActiveInHierarchy();
    const bool run = active && _created && _enabled;
    if (std::exchange(_running, run) != run) {
        if (run)
            Scenes().Schedule(*this);
        Log::Guarded([&] { run ? OnEnable() : OnDisable(); });
    }
    if (!active)
        StopRoutines();
}

void Component::RunDestroyHooks() {
    if (std::exchange(_dying, true))
        return;
    // With _dying set, this disables a running component and stops its routines before OnDestroy.
    RefreshRunning();
    if (_destruction)
        Log::Guarded([this] { _destruction->Cancel(); });
    if (_created)
        Log::Guarded([this] { OnDestroy(); });
}

} // namespace ember::inline engine
