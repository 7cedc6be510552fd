#pragma once

#include "base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <unordered_map>

namespace ember::inline foundation {

// Idle scene objects or components, kept by key, last in first out. The hooks say what making, taking and returning
// one means. An object that is destroyed while idle is forgotten.
template <class Key, class T>
class ObjectsPool {
public:
    using Parent = Handle<SceneObject>;

    Delegate<Handle<T>(const Key& key, const T& original, Vec3 position, Quat rotation, const Parent& parent)> Create;
    // Runs for new objects too.
    Delegate<void(T& value, Vec3 position, Quat rotation, const Parent& parent)> OnPop;
    Delegate<void(T& value)> OnPush;

    Handle<T> PopOrCreate(const Key& key, const T& original, Vec3 position, Quat rotation, const Parent& parent = {}) {
        Handle<T> value;
        for (std::vector<Handle<T>>& idle = _pool[key]; !value && !idle.empty(); idle.pop_back())
            value = idle.back();
        if (!value)
            value = Create(key, original, position, rotation, parent);
        OnPop(*value, position, rotation, parent);
        return value;
    }

    void Push(const Key& key, T& value) {
        std::vector<Handle<T>>& idle = _pool[key];
        if (std::ranges::find(idle, Handle<T>(&value)) == idle.end())
            idle.emplace_back(&value);
        else
            Log::Warning("[Brixel.ObjectsPool] Trying push [{0}] that already contains ", NameOf(value));
        OnPush(value);
    }

private:
    static const std::string& NameOf(const SceneObject& object) { return object.Name(); }
    static const std::string& NameOf(const auto& component) { return component.Owner().Name(); }

    std::unordered_map<Key, std::vector<Handle<T>>> _pool;
};

// The engine's one pool of scene objects, keyed by name. Idle ones wait, inactive, under a root that survives loads.
namespace GameObjectsPool {

// Only a new object gets the rotation; a reused one keeps the rotation that it was returned with.
Handle<SceneObject> PopOrCreate(const SceneObject& original, Vec3 position, Quat rotation,
                                const Handle<SceneObject>& parent = {});
void Push(SceneObject& value);

} // namespace GameObjectsPool

} // namespace ember::inline foundation
