#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "engine/Math.h"
#include "engine/scene/Layer.h"

#include <atomic>
#include <string>
#include <typeinfo>
#include <vector>

namespace ember::inline engine {

class Component;
class Scene;

enum class Inactive { Skip, Include };

// Where each concrete component class keeps the one class or interface it is asked for: the offset of that part, or
// none. Filled by `ComponentCast`, one per thread.
class CastMemo {
public:
    using Cast = void* (*)(Component*);

    void* Find(Component* component, Cast cast);

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };

    Entry& Slot(const std::type_info* type);
    void Grow();

    // Open addressing by the address of the class's type, kept at most half full.
    std::vector<Entry> _entries;
    size_t _count = 0;
};

// `dynamic_cast<T*>(component)`, asked once for each concrete class: a cast that fails compares type names at every
// class above, and the canvas and the searches by type ask it of every component they pass.
template <class T>
T* ComponentCast(Component* component) {
    thread_local CastMemo memo;
    return static_cast<T*>(memo.Find(component, [](Component* asked) -> void* {
        return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(asked));
    }));
}

// Which placement survives a change of parent.
enum class Keep { Local, World };

// A named place in a scene, with components and children. Its parent or scene owns it; everyone else holds a handle.
class SceneObject final : public Object {
public:
    using ObjectList = std::vector<std::shared_ptr<SceneObject>>;
    using ComponentList = std::vector<std::shared_ptr<Component>>;

    // A new, empty object under `parent`, or at the top of the active scene.
    static Handle<SceneObject> Create(std::string name, const Handle<SceneObject>& parent = {});

    // An object in no scene, which is never active: the body of a template.
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    // A deep copy under `parent`, or at the top of the active scene, with the same local placement. Only described
    // fields are copied, and handles into the copied tree point into the copy.
    Handle<SceneObject> Clone(const Handle<SceneObject>& parent = {}) const;

    // With all below it, at the end of the frame in which `delay` scaled seconds have passed.
    void Destroy(float delay = 0);
    // Inside the call. The memory stays until the end of the frame.
    void DestroyNow();
    CancellationToken DestroyToken() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The names from the top of its scene down, joined by "/".
    std::string Path() const;
    Layer GetLayer() const { return _layer; }
    void SetLayer(Layer layer) { _layer = layer; }
    void SetLayerRecursively(Layer layer);

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy

    // Empty at the top of a scene.
    Handle<SceneObject> Parent() const { return _parent && !_parent->_scene ? _parent : nullptr; }
    // With no parent the object goes to the top of its scene.
    void SetParent(const Handle<SceneObject>& parent, Keep keep = Keep::Local);
    // Null for a template's objects.
    Scene* GetScene() const;
    // The live list: copy it before a loop that adds or moves children.
    const ObjectList& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Handle<SceneObject> Child(int index) const { return At(_children, index).get(); }
    // True for the object itself too.
    bool IsChildOf(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    // By the exact path of names below this object, such as "Body/Arm"; ".." goes up. Empty when there is none.
    Handle<SceneObject> Find(std::string_view path) const;
    // Like `Find`, but the path may begin at any depth below this object; the shallowest match wins.
    Handle<SceneObject> FindBelow(std::string_view path) const;

    // Placement

    const Vec3& LocalPosition() const { return _position; }
    const Quat& LocalRotation() const { return _rotation; }
    const Vec3& LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    // The product of the scales from the top down, which ignores skew.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }

    const Mat4& LocalToWorld() const {
        if (_worldIsStale)
            RefreshWorld();
        return _localToWorld;
    }
    // An axis that is scaled to nothing maps to 0.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return engine::TransformPoint(LocalToWorld(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return engine::TransformPoint(WorldToLocal(), world); }
    // Differs from an earlier reading whenever `LocalToWorld` may.
    uint32_t PlacementVersion() const {
        LocalToWorld();
        return _placementVersion;
    }

    // Components. `T` is a component class or an interface; searches give an empty handle when they find nothing.

    const ComponentList& Components() const { return _components; }

    // Its create and enable hooks run inside the call if the object is active.
    template <class T>
    Handle<T> AddComponent() {
        const auto component = std::make_shared<T>();
        Attach(component);
        return component.get();
    }
    void Attach(const std::shared_ptr<Component>& component);

    template <class T>
    Handle<T> GetComponent() const {
        return static_cast<T*>(FindComponent(&CastTo<T>, Search::Self, Inactive::Include));
    }
    // Both begin with the object itself.
    template <class T>
    Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindComponent(&CastTo<T>, Search::Parents, inactive));
    }
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindComponent(&CastTo<T>, Search::Children, inactive));
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return Collect<T>(Search::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return Collect<T>(Search::Parents, inactive);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Collect<T>(Search::Children, inactive);
    }

    // Grows with every change of any object's parent, children or components: what a climb or a search of the
    // hierarchy finds holds while it stays the same.
    static uint64_t HierarchyVersion() { return _hierarchyVersion.load(std::memory_order_relaxed); }

private:
    friend class Scene;
    friend class SceneManager;
    friend class TemplateReader;
    friend class TreeCopier;

    enum class Search { Self, Parents, Children };
    using Cast = void* (*)(Component*);

    template <class T>
    static void* CastTo(Component* component) {
        return const_cast<std::remove_const_t<T>*>(ComponentCast<T>(component));
    }

    template <class T>
    std::vector<Handle<T>> Collect(Search search, Inactive inactive) const {
        std::vector<void*> found;
        FindComponent(&CastTo<T>, search, inactive, &found);
        std::vector<Handle<T>> handles;
        for (void* component : found)
            handles.emplace_back(static_cast<T*>(component));
        return handles;
    }

    // Gives the first match, or with `all` collects every one.
    void* FindComponent(Cast cast, Search search, Inactive inactive, std::vector<void*>* all = nullptr) const;

    std::shared_ptr<SceneObject> CopyTree() const;
    void Adopt(const std::shared_ptr<SceneObject>& child);
    void Detach();
    void RefreshActive();
    void SpreadActive(ComponentList& affected);
    static void RunActivationHooks(const ComponentList& affected);
    void CollectComponents(ComponentList& components) const;
    void NotifyChildrenChanged();
    void RunDestroyHooks();
    void EndLives();
    void MarkWorldStale();
    void RefreshWorld() const;

    std::string _name;
    Layer _layer = Layer::Default;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _dying = false;
    mutable bool _worldIsStale = true;
    mutable uint32_t _placementVersion = 0;
    // Templates are copied on worker threads too.
    static void HierarchyChanged() { _hierarchyVersion.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> _hierarchyVersion{1};

    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    mutable Mat4 _localToWorld;

    // Set on a scene's hidden root alone.
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    ObjectList _children;
    ComponentList _components;
    mutable std::optional<CancellationSource> _destruction;
};

} // namespace ember::inline engine
