/*
 * Records which handles in a scene tree point below a root, and sets the emptied ones again after
 * those objects were rebuilt. The constructor walks the components and Note descends through their
 * described fields; Restore must run once the new objects stand.
 */
#include "engine/model/NodeLinks.h"

#include "engine/render/Renderer.h"

namespace ember::inline engine {

NodeLinks::NodeLinks(SceneObject& root) : _root(root) {
    // Starts from the top, because handles outside `root` may point into it as well.
    Handle<SceneObject> top = &root;
    while (top->Parent())
        top = top->Parent();
    for (const Handle<Component>& component : top->GetComponentsInChildren<Component>(Inactive::Include)) {
        if (component.As<Renderer>())
            continue;
        const TypedValue value = RealTypeOf(*component);
        Note(*component, *value.type, value.address);
    }
}

void NodeLinks::Note(Component& holder, const TypeInfo& type, const void* value) {
    if (type.kind == TypeKind::Record) {
        for (const FieldInfo& field : type.As<RecordType>().fields)
            Note(holder, field.type(), field.In(value));
    } else if (type.kind == TypeKind::List) {
        const auto& list = type.As<ListType>();
        for (size_t i = 0; i < list.size(value); ++i)
            Note(holder, list.element(), list.at(value, i));
    } else if (type.kind == TypeKind::Handle) {
        Object* target = type.As<ReferenceType>().get(value);
        const auto* component = dynamic_cast<Component*>(target);
        const auto* object = component ? &component->Owner() : dynamic_cast<SceneObject*>(target);
        // The root itself is skipped, as it stays. For a root at "A/B", a target at "A/B/C" is
        // noted as "C"; the 1 drops the slash.
        if (object && object != &_root && object->IsChildOf(_root))
            _links.push_back(
                {&holder, {&type, const_cast<void*>(value)}, object->Path().substr(_root.Path().size() + 1)});
    }
}

void NodeLinks::Restore() const {
    for (const Link& link : _links) {
        const auto& type = link.handle.type->As<ReferenceType>();
        const Handle<SceneObject> node = _root.Find(link.path);
        // Skips handles that still have a target. The object is tried first, then its components
        // until one is accepted.
        if (!link.holder || !node || type.get(link.handle.address) || type.set(link.handle.address, node.Get()))
            continue;
        for (const std::shared_ptr<Component>& component : node->Components()) {
            if (type.set(link.handle.address, component.get()))
                break;
        }
    }
}

} // namespace ember::inline engine
