/*
 * Supplies the hooks for one pool of scene objects that the whole engine shares. Taking a name
 * with no idle object clones the original; new or reused, the object is then placed and activated.
 * Pushing parks it, inactive, under the pool's own root.
 */
#include "foundation/ObjectsPool.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

namespace ember::inline foundation::GameObjectsPool {
namespace {

struct NamedPool : ObjectsPool<std::string, SceneObject> {
    NamedPool() {
        // The member initialiser has already made the root when the constructor's body runs.
        Scenes().KeepAcrossLoads(*poolTransform);
        Create = [](const std::string& key, const SceneObject& original, Vec3, Quat rotation, const Parent& parent) {
            const Handle<SceneObject> copy = original.Clone(parent);
            // Push files an object under its current name, so the copy must carry the key to be
            // found again.
            copy->SetName(key);
            copy->SetRotation(rotation);
            return copy;
        };
        OnPop = [](SceneObject& value, Vec3 position, Quat, const Parent& parent) {
            value.SetParent(parent ? parent : &Scenes().ActiveScene().Root(), Keep::World);
            value.SetPosition(position);
            value.SetActive(true);
        };
        OnPush = [this](SceneObject& value) {
            value.SetParent(poolTransform, Keep::World);
            value.SetActive(false);
        };
    }

    Handle<SceneObject> poolTransform = SceneObject::Create("GameObjectsPool");
};

} // namespace

Handle<SceneObject> PopOrCreate(const SceneObject& original, Vec3 position, Quat rotation,
                                const Handle<SceneObject>& parent) {
    return Engine::Service<NamedPool>().PopOrCreate(original.Name(), original, position, rotation, parent);
}

void Push(SceneObject& value) {
    Engine::Service<NamedPool>().Push(value.Name(), value);
}

} // namespace ember::inline foundation::GameObjectsPool
