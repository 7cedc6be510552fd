/*
 * Finds components and pivots for entities in the world: the interface scans the object's
 * components, and the base entity remembers what each scan found, a miss included.
 */
#include "city/root/WorldEntity.h"

namespace ember::city {

// Returns the first match in component order; the type goes unread here and serves the caching
// override as its key.
Component* IWorldEntity::FindProperty(const std::type_info&, ComponentTest isOfType) const {
    for (const std::shared_ptr<Component>& component : GetSceneObject().Components()) {
        if (isOfType(*component))
            return component.get();
    }
    return nullptr;
}

PivotList BaseWorldEntity::Pivots() const {
    PivotList pivots;
    for (const Pivot& pivot : _pivots)
        pivots.emplace_back(SharedFrom(this), &pivot);
    return pivots;
}

void BaseWorldEntity::Destroy() {
    if (Handle<BaseWorldEntity>(this))
        Owner().Destroy();
}

Component* BaseWorldEntity::FindProperty(const std::type_info& type, ComponentTest isOfType) const {
    const auto [entry, isNew] = _dataComponents.try_emplace(type);
    if (isNew)
        entry->second = IWorldEntity::FindProperty(type, isOfType);
    return entry->second.Get();
}

} // namespace ember::city
