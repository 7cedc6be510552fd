/*
 * Implements the tree of scene objects: placement, activity, lookup, copying, and the hooks that
 * follow a change. A move to another parent runs through `Detach` and then `Adopt`, which update
 * both ends of the link, raise the global hierarchy version and tell the components. Activity
 * spreads down in two phases, flags first and hooks second. Placement is marked stale downwards
 * and worked out through the parents when it is read. Hooks may change the tree while a method is
 * still running, so links and flags are settled before they are called.
 */
#include "engine/scene/SceneObject.h"

#include "base/Log.h"
#include "base/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <unordered_map>

namespace ember::inline engine {

void* CastMemo::Find(Component* component, Cast cast) {
    if (!component)
        return nullptr;
    // Failure needs a value of its own because 0 is a real offset: the wanted part can begin
    // exactly where the `Component` part does.
    constexpr std::ptrdiff_t none = std::numeric_limits<std::ptrdiff_t>::min();
    auto* bytes = reinterpret_cast<char*>(component);
    const std::type_info* type = &typeid(*component);
    // Growing has to come before `Slot`, which needs a table with entries and returns a reference
    // into it. The first call makes 64 entries; once 32 are used, 2 * 33 exceeds 64 and the table
    // doubles to 128.
    if (2 * (_count + 1) > _entries.size())
        Grow();
    Entry& entry = Slot(type);
    if (!entry.type) {
        void* part = cast(component);
        entry = {type, part ? static_cast<char*>(part) - bytes : none};
        ++_count;
    }
    return entry.offset == none ? nullptr : bytes + entry.offset;
}

// Gives the type's entry, or the free one where it belongs. The mask can stand in for a remainder
// because the size is a power of two, and the probe for an unknown type ends because `Find` keeps
// free entries.
CastMemo::Entry& CastMemo::Slot(const std::type_info* type) {
    const size_t mask = _entries.size() - 1;
    size_t index = (((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (_entries[index].type && _entries[index].type != type)
        index = (index + 1) & mask;
    return _entries[index];
}

void CastMemo::Grow() {
    std::vector<Entry> old = std::exchange(_entries, std::vector<Entry>(std::max<size_t>(64, 2 * _entries.size())));
    // An entry's place depends on the mask, so each one is placed anew in the larger table.
    for (const Entry& entry : old) {
        if (entry.type)
            Slot(entry.type) = entry;
    }
}

// Copies a tree of objects, and then points the copied handles into the copy.
class TreeCopier {
public:
    std::shared_ptr<SceneObject> Copy(const SceneObject& original) {
        _twins.reserve(Count(original));
        const std::shared_ptr<SceneObject> copy = CopyObject(original);
        // Handles are redirected only after the whole tree is copied, since a component may refer
        // to an object that is copied later than itself. A target without a twin lies outside the
        // tree, and its handle stays as it was copied.
        for (const TypedValue& handle : _handles.handles) {
            const auto& type = handle.type->As<ReferenceType>();
            if (const auto twin = _twins.find(type.get(handle.address)); twin != _twins.end())
                type.set(handle.address, twin->second);
        }
        return copy;
    }

private:
    // Objects and components.
    static size_t Count(const SceneObject& original) {
        size_t count = 1 + original._components.size();
        for (const std::shared_ptr<SceneObject>& child : original._children)
            count += Count(*child);
        return count;
    }

    std::shared_ptr<SceneObject> CopyObject(const SceneObject& original) {
        auto copy = std::make_shared<SceneObject>(original._name);
        copy->_components.reserve(original._components.size());
        copy->_children.reserve(original._children.size());
        _twins.emplace(&original, copy.get());
        copy->_layer = original._layer;
        copy->_activeSelf = original._activeSelf;
        copy->_position = original._position;
        copy->_rotation = original._rotation;
        copy->_scale = original._scale;
        // The copy has no parent yet and is inactive, so attaching runs no create or enable hooks.
        // They wait until `Adopt` activates the finished tree.
        for (const std::shared_ptr<Component>& component : original._components)
            copy->Attach(CopyComponent(*component));
        for (const std::shared_ptr<SceneObject>& child : original._children) {
            copy->_children.push_back(CopyObject(*child));
            copy->_children.back()->_parent = copy.get();
        }
        SceneObject::HierarchyChanged();
        return copy;
    }

    std::shared_ptr<Component> CopyComponent(const Component& original) {
        const TypedValue source = RealTypeOf(original);
        const auto& type = source.type->As<RecordType>();
        const std::shared_ptr<void> made = Required(type.makeShared)();
        CopyValue(type, made.get(), source.address, &_handles);
        auto* component = static_cast<Component*>(type.toObject(made.get()));
        _twins.emplace(&original, component);
        // The `Component` part may lie at another address than the whole object, so the result
        // points at that part but shares ownership with `made`.
        return {made, component};
    }

    std::unordered_map<const Object*, Object*> _twins;
    HandleCollector _handles;
};

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// A child can outlive its parent when something else shares ownership of it, so its raw parent
// pointer is cleared.
SceneObject::~SceneObject() {
    for (const std::shared_ptr<SceneObject>& child : _children)
        child->_parent = nullptr;
    HierarchyChanged();
}

Handle<SceneObject> SceneObject::Create(std::string name, const Handle<SceneObject>& parent) {
    const auto object = std::make_shared<SceneObject>(std::move(name));
    if (parent)
        object->_layer = parent->_layer;
    (parent ? *parent : Scenes().ActiveScene().Root()).Adopt(object);
    return object.get();
}

std::shared_ptr<SceneObject> SceneObject::CopyTree() const {
    return TreeCopier().Copy(*this);
}

Handle<SceneObject> SceneObject::Clone(const Handle<SceneObject>& parent) const {
    // The copy is finished before it is adopted, so an object can be cloned under itself without
    // the copy containing itself.
    const std::shared_ptr<SceneObject> copy = CopyTree();
    (parent ? *parent : Scenes().ActiveScene().Root()).Adopt(copy);
    return copy.get();
}

void SceneObject::Destroy(float delay) {
    Scenes().DestroyLater(*this, delay);
}

void SceneObject::DestroyNow() {
    Scenes().DestroyNow({SharedFrom(this)});
}

CancellationToken SceneObject::DestroyToken() const {
    if (!_destruction)
        _destruction.emplace();
    // A token first asked for during or after the destroy hooks has missed the cancellation in
    // `RunDestroyHooks`, so it is cancelled here.
    if (_dying)
        _destruction->Cancel();
    return _destruction->Token();
}

void SceneObject::RunDestroyHooks() {
    // Set before any hook runs: from here on `Attach` starts no new components, and `SpreadActive`
    // activates no child that is added.
    _dying = true;
    if (_destruction)
        Log::Guarded([this] { _destruction->Cancel(); });
    // Both loops walk copies, because a hook may add or remove components and children. The copies
    // also keep the listed ones in memory until the loop ends.
    for (const std::shared_ptr<Component>& component : ComponentList(_components))
        component->RunDestroyHooks();
    for (const std::shared_ptr<SceneObject>& child : ObjectList(_children))
        child->RunDestroyHooks();
}

void SceneObject::EndLives() {
    for (const std::shared_ptr<Component>& component : _components)
        component->EndLife();
    for (const std::shared_ptr<SceneObject>& child : _children)
        child->EndLives();
    _activeInHierarchy = false;
    EndLife();
}

std::string SceneObject::Path() const {
    return Parent() ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetLayerRecursively(Layer layer) {
    _layer = layer;
    for (const std::shared_ptr<SceneObject>& child : _children)
        child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active)
        RefreshActive();
}

void SceneObject::RefreshActive() {
    // Lists kept from one call to the next, so that a change of a large tree allocates nothing; a hook that changes
    // another tree takes a list of its own.
    thread_local std::vector<ComponentList> spare;
    ComponentList affected;
    if (!spare.empty()) {
        affected = std::move(spare.back());
        spare.pop_back();
    }
    // All flags change before any hook runs, and a hook may change them again.
    SpreadActive(affected);
    RunActivationHooks(affected);
    affected.clear();
    spare.push_back(std::move(affected));
}

// Two passes, so that every listed component has had its turn to be created before the first one
// is enabled. The list shares ownership, so a component that a hook removes stays in memory until
// both passes are done.
void SceneObject::RunActivationHooks(const ComponentList& affected) {
    for (const std::shared_ptr<Component>& component : affected)
        component->CreateIfActive();
    for (const std::shared_ptr<Component>& component : affected)
        component->RefreshRunning();
}

void SceneObject::SpreadActive(ComponentList& affected) {
    // Without a parent an object counts as inactive. Under a dying parent, an active object may
    // stay active but an inactive one cannot become active.
    const bool active =
        _activeSelf && _parent && _parent->_activeInHierarchy && (_activeInHierarchy || !_parent->_dying);
    // What lies below depends on this flag, so an unchanged flag ends the walk. Switching on B
    // under an inactive A therefore changes nothing yet; switching on A later lists A's components
    // and then B's.
    if (std::exchange(_activeInHierarchy, active) == active)
        return;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (const std::shared_ptr<SceneObject>& child : _children)
        child->SpreadActive(affected);
}

void SceneObject::CollectComponents(ComponentList& components) const {
    components.insert(components.end(), _components.begin(), _components.end());
    for (const std::shared_ptr<SceneObject>& child : _children)
        child->CollectComponents(components);
}

void SceneObject::NotifyChildrenChanged() {
    // Goes by index and reads the size each time, since a hook may attach a component and so
    // reallocate the list.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (Component& component = *_components[i]; component._created && !component._dying)
            Log::Guarded([&] { component.OnChildrenChanged(); });
    }
}

// Expects a child that is in no other object's list, and puts it last. The link and the stale mark
// come before `RefreshActive`, so that activation hooks already see the new parent and placement.
void SceneObject::Adopt(const std::shared_ptr<SceneObject>& child) {
    child->_parent = this;
    _children.push_back(child);
    HierarchyChanged();
    child->MarkWorldStale();
    child->RefreshActive();
    NotifyChildrenChanged();
}

// Leaves the activity flags alone, so a move between two active parents disables and enables
// nothing: `Adopt` finds the flag unchanged. The parent's list may hold the last owning pointer,
// so a caller that goes on using the object must hold one itself.
void SceneObject::Detach() {
    if (SceneObject* parent = std::exchange(_parent, nullptr)) {
        std::erase(parent->_children, SharedFrom(this));
        HierarchyChanged();
        parent->NotifyChildrenChanged();
    }
}

void SceneObject::SetParent(const Handle<SceneObject>& parent, Keep keep) {
    SceneObject& target = parent ? *parent : Required(GetScene()).Root();
    if (&target == _parent)
        return;
    // This also refuses the object itself as its parent. A cycle would make the recursive walks up
    // and down endless.
    if (target.IsChildOf(*this))
        throw InvalidOperationError("{} cannot be put under itself.", Path());

    // Must run while the old parent is still linked, as the world values come from it. With a
    // world scale of 6 and a new parent's of 3, the local scale becomes 2; on an axis where the
    // parent's is 0 nothing can be divided, and the local scale stays. The fields are set directly
    // because `Adopt` marks the placement stale.
    if (keep == Keep::World) {
        const Vec3 scale = WorldScale(), parentScale = target.WorldScale();
        _rotation = Inverse(target.Rotation()) * Rotation();
        _position = target.InverseTransformPoint(Position());
        for (int axis = 0; axis < 3; ++axis)
            _scale[axis] = parentScale[axis] == 0 ? _scale[axis] : scale[axis] / parentScale[axis];
    }

    const std::shared_ptr<SceneObject> self = SharedFrom(this);
    ComponentList moved;
    CollectComponents(moved);
    // Filtered before the move, so a component that is first created by the activation in `Adopt`
    // gets no `OnParentChanged`.
    std::erase_if(moved, [](const auto& component) { return !component->_created; });
    Detach();
    target.Adopt(self);
    for (const std::shared_ptr<Component>& component : moved) {
        if (!component->_dying)
            Log::Guarded([&] { component->OnParentChanged(); });
    }
}

Scene* SceneObject::GetScene() const {
    return _parent ? _parent->GetScene() : _scene;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

int SceneObject::SiblingIndex() const {
    if (!_parent)
        return 0;
    const ObjectList& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    const auto from = _parent->_children.begin() + SiblingIndex();
    const auto to = _parent->_children.begin() + Clamp(index, 0, _parent->ChildCount() - 1);
    if (from == to)
        return;
    // Rotating shifts only the children between the two places. In A B C D, moving B to 3 gives A
    // C D B, and moving D to 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    HierarchyChanged();
    _parent->NotifyChildrenChanged();
}

Handle<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty())
        return const_cast<SceneObject*>(this);
    const std::string_view name = path.substr(0, path.find('/'));
    // The last name has no "/" after it, so the start is capped at the path's length: "Body/Arm"
    // leaves "Arm", and "Arm" leaves the empty path, which matches the object reached.
    const std::string_view rest = path.substr(std::min(name.size() + 1, path.size()));
    if (name == ".")
        return Find(rest);
    if (name == "..")
        return Parent() ? _parent->Find(rest) : nullptr;
    for (const std::shared_ptr<SceneObject>& child : _children) {
        if (child->_name != name)
            continue;
        // Siblings may share a name, so when the rest of the path fails below one, the next is
        // tried.
        if (Handle<SceneObject> found = child->Find(rest))
            return found;
    }
    return nullptr;
}

Handle<SceneObject> SceneObject::FindBelow(std::string_view path) const {
    // Breadth first, which is what makes the shallowest match win. The queue grows during the
    // loop, hence the index instead of iterators.
    std::vector<const SceneObject*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        if (Handle<SceneObject> found = queue[i]->Find(path))
            return found;
        for (const std::shared_ptr<SceneObject>& child : queue[i]->_children)
            queue.push_back(child.get());
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(_position, position) != position)
        MarkWorldStale();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(_rotation, rotation) != rotation)
        MarkWorldStale();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale)
        MarkWorldStale();
}

Quat SceneObject::Rotation() const {
    return Parent() ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 SceneObject::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(Parent() ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(Parent() ? Inverse(_parent->Rotation()) * rotation : rotation);
}

// Undoes the move, then the turn, then the scale, after the parent's inverse has been applied.
// With a position of 1 and a scale of 2 along x and no rotation, a parent-space x of 5 becomes (5
// - 1) * 0.5 = 2. Nothing is cached, so each call climbs to the top.
Mat4 SceneObject::WorldToLocal() const {
    const auto reciprocal = [](float scale) { return scale == 0 ? 0 : 1 / scale; };
    const Quat unturn = Inverse(_rotation);
    const Vec4 unscale(reciprocal(_scale.x), reciprocal(_scale.y), reciprocal(_scale.z), 1);
    Mat4 inverse = ComposeMatrix(unturn * -_position, unturn, Vec3(1));
    for (int column = 0; column < 4; ++column)
        inverse[column] *= unscale;
    return Parent() ? inverse * _parent->WorldToLocal() : inverse;
}

void SceneObject::MarkWorldStale() {
    // Everything below a stale object is stale already.
    if (std::exchange(_worldIsStale, true))
        return;
    for (const std::shared_ptr<SceneObject>& child : _children)
        child->MarkWorldStale();
}

// Reading the parent's matrix refreshes the parent first, so a fresh object has no stale one above
// it. `MarkWorldStale` relies on that when it stops early. The version counts refreshes, not
// moves: several moves between two readings raise it once.
void SceneObject::RefreshWorld() const {
    const Mat4 local = ComposeMatrix(_position, _rotation, _scale);
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _worldIsStale = false;
    ++_placementVersion;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    component->_owner = this;
    _components.push_back(component);
    HierarchyChanged();
    // On a dying object the component is only listed, and is neither created nor enabled.
    if (_dying)
        return;
    component->CreateIfActive();
    component->RefreshRunning();
}

// With `all` the result is null even when there are matches, which keeps the recursion going
// through every branch.
void* SceneObject::FindComponent(Cast cast, Search search, Inactive inactive, std::vector<void*>* all) const {
    // An upward search steps over the components of an inactive object but still climbs on. The
    // other searches look at the starting object even when it is inactive.
    if (search != Search::Parents || inactive == Inactive::Include || _activeInHierarchy) {
        for (const std::shared_ptr<Component>& component : _components) {
            void* match = cast(component.get());
            if (match && !all)
                return match;
            if (match)
                all->push_back(match);
        }
    }
    if (search == Search::Parents)
        return _parent ? _parent->FindComponent(cast, search, inactive, all) : nullptr;
    if (search == Search::Children) {
        for (const std::shared_ptr<SceneObject>& child : _children) {
            // Tests the child's own flag, not its activity in the hierarchy, so a search that
            // starts in an inactive tree still finds what is switched on below it. A child that is
            // switched off hides its whole branch.
            if (inactive == Inactive::Skip && !child->_activeSelf)
                continue;
            if (void* match = child->FindComponent(cast, search, inactive, all))
                return match;
        }
    }
    return nullptr;
}

} // namespace ember::inline engine
