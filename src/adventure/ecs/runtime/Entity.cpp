/*
 * Changes an entity's component map and passes each change to the world, which lets the filters
 * that name the type check the entity again. Once detached, the entity still changes its map but
 * notifies no one.
 */
#include "adventure/ecs/runtime/Entity.h"

#include "adventure/ecs/runtime/World.h"

namespace ember::adventure {

IComponent& Entity::Add(ComponentType type, std::shared_ptr<IComponent> component) {
    if (!component)
        throw ArgumentError("Entity {} was given no {}.", _id, DiagnosticName(type.Info()));
    const IComponent& given = *component;
    // The exact class has to match the key, since TryGet casts the stored pointer to the requested
    // class without a check.
    if (ComponentType(typeid(given)) != type)
        throw ArgumentError("Entity {} was given a {} in place of a {}.", _id, DiagnosticName(typeid(given)),
                            DiagnosticName(type.Info()));
    IComponent& added = *component;
    _components.insert_or_assign(type, std::move(component));
    if (_world)
        _world->UpdateComponent(*this, type);
    return added;
}

bool Entity::Remove(ComponentType type) {
    const auto found = _components.find(type);
    if (found == _components.end())
        return false;
    // Kept until the filters have heard, so that the entity is never seen holding a freed component.
    const std::shared_ptr<IComponent> removed = found->second;
    // Erased before the filters are told, as they judge the entity by what its map holds at that
    // moment.
    _components.erase(found);
    if (_world)
        _world->UpdateComponent(*this, type);
    return true;
}

void Entity::ThrowMissing(const std::type_info& type) const {
    throw KeyNotFoundError("Entity {} has no {}.", _id, DiagnosticName(type));
}

void Entity::Detach() {
    _world = nullptr;
    EndLife();
}

} // namespace ember::adventure
