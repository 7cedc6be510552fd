#pragma once

#include "base/Cancellation.h"
#include "engine/scene/SceneObject.h"

namespace ember::inline engine {

// When a component's per-frame hooks run, relative to the others'. Equal orders run in the order of enabling.
enum class ExecutionOrder { GameRoot, Default, Widgets, Saver };

// A piece of behaviour or data on a scene object, which owns it. What a hook throws is logged, and the frame goes on.
// Nothing runs until the object is first active: one that never was is not created, and so not destroyed either.
class Component : public Object {
public:
    Component();
    Component(const Component&) = delete;
    ~Component() override;

    // Throws once the object has been destroyed.
    SceneObject& Owner() const { return *_owner; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True from `OnEnable` until `OnDisable`.
    bool IsActiveAndEnabled() const { return _running; }

    // Cancelled just before `OnDestroy`.
    CancellationToken DestroyToken() const;
    // For per-frame routines: cancelled by `StopRoutines`, and when the object is deactivated or destroyed.
    CancellationToken RoutineToken();
    void StopRoutines();

    // Removes this component alone, at the end of the frame.
    void DestroyComponent();

    template <class T>
    Handle<T> GetComponent() const {
        return Owner().template GetComponent<T>();
    }

    // Described fields have been written from outside, by an animation.
    virtual void OnFieldsChanged() {}
    // Its fields have been read from a template, and it may add children that the rest of the file can name.
    // Called on the template's own inactive copy, and again whenever an including template overrides a field.
    virtual void OnAuthored() {}

private:
    friend class SceneObject;
    friend class SceneManager;

    enum FrameHook : uint8_t { FixedStepHook = 1, UpdateHook = 2, LateUpdateHook = 4 };

    // Once, when the object is first active; within one instantiation, before any `OnEnable`.
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    // Once, before the first per-frame hook.
    virtual void OnStart() {}
    // A component that does not override a per-frame hook is dropped from that hook's list after one call.
    virtual void OnFixedStep() { _unusedHooks |= FixedStepHook; }
    virtual void OnUpdate() { _unusedHooks |= UpdateHook; }
    virtual void OnLateUpdate() { _unusedHooks |= LateUpdateHook; }
    virtual void OnDisable() {}
    // Everything that goes in the same frame is still alive here.
    virtual void OnDestroy() {}
    // The object, or one above it, has another parent.
    virtual void OnParentChanged() {}
    // A child has come, gone or changed its place in the order.
    virtual void OnChildrenChanged() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual ExecutionOrder Order() const { return ExecutionOrder::Default; }

    void CreateIfActive();
    void RefreshRunning();
    void RunDestroyHooks();

    bool _enabled = true;
    DESCRIBE(Component, void, _enabled);

    Handle<SceneObject> _owner;
    mutable std::optional<CancellationSource> _destruction;
    std::optional<CancellationSource> _routines;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    uint8_t _unusedHooks = 0;
    uint8_t _listedHooks = 0;
};

} // namespace ember::inline engine
