/*
 * Creates scene objects from templates found by path, or as copies of existing objects. The UI
 * variant only adds its folder to the path, and the copy that keeps its world placement builds on
 * the overload that takes a position and rotation.
 */
#include "session/ResourcesHelper.h"

#include "base/Log.h"

namespace ember::session::ResourcesHelper {

void ReportMissingAsset(std::string_view path) {
    Log::Error("Can't find asset: {}", path);
}

Handle<SceneObject> InstantiatePrefab(std::string_view path, const Handle<SceneObject>& parent) {
    if (path.empty())
        throw ArgumentError("Can't instantiate prefab for empty path.");
    // Null also for an asset that is not a Template, which therefore throws the same error as a
    // missing one.
    const Template* source = LoadAssetSafe<Template>(path);
    if (!source)
        throw InvalidKeyError("Prefab resource not found in directory: \"{0}\" ", path);
    return source->Instantiate(parent);
}

Handle<SceneObject> InstantiateUIPrefab(const std::string& name, const Handle<SceneObject>& parent) {
    return InstantiatePrefab("Prefabs/UI/" + name, parent);
}

Handle<SceneObject> Instantiate(const SceneObject& source, const Handle<SceneObject>& parent, Keep keep) {
    if (keep == Keep::Local)
        return source.Clone(parent);
    const Handle<SceneObject> copy = Instantiate(source, source.Position(), source.Rotation(), parent);
    const Vec3 above = parent ? parent->WorldScale() : Vec3(1);
    // Dividing by the parent's scale cancels it: a source of world scale 2 under a parent of 4
    // gets local scale 0.5. With a zero on any axis the division is skipped and the clone's scale
    // stays.
    if (above.x != 0 && above.y != 0 && above.z != 0)
        copy->SetLocalScale(source.WorldScale() / above);
    return copy;
}

Handle<SceneObject> Instantiate(const SceneObject& source, Vec3 position, Quat rotation,
                                const Handle<SceneObject>& parent) {
    const Handle<SceneObject> copy = source.Clone(parent);
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    return copy;
}

} // namespace ember::session::ResourcesHelper
