/*
 * Turns authored entity data into the forms that play uses. A configuration's component list
 * becomes a map keyed by the class of each object, and a text map's placements become entity
 * states that carry components of their own. The constructor fills the map, FindComponent reads
 * it, and AddComponent later fills only the gaps.
 */
#include "adventure/entities/EntityConfig.h"

#include "adventure/ecs/EntityComponents.h"
#include "base/Log.h"

namespace ember::adventure {

void InteractionCost::OnAfterLoad() {
    session::RequireEntries(Prices, "prices");
}

void IComponentsProvider::ThrowMissing(const std::type_info& type) {
    throw KeyNotFoundError("No {} is configured.", DiagnosticName(type));
}

EntityRuntimeConfig::EntityRuntimeConfig(const EntityConfig& config)
    : Reference(config.Guid()), Name(config.Name()), _tags(config.Tags()) {
    for (const auto& component : config.Components()) {
        if (!component)
            continue;
        // typeid on a reference to the object gives its concrete class; on the pointer it would
        // give the declared type, and the components would collide under one key.
        const ISerializableComponent& given = *component;
        if (!_mapping.try_emplace(typeid(given), component).second)
            Log::Error("Component '{}' duplicate in config '{}[{}]' found!", DiagnosticName(typeid(given)), Guid(),
                       Name);
    }
    // Comes after the loop because the lookup reads the finished map.
    if (const auto* view = TryGetComponent<EntityViewReference>())
        ViewReference = view->Reference;
}

const IComponent* EntityRuntimeConfig::FindComponent(ComponentType type) const {
    const auto found = _mapping.find(type);
    return found == _mapping.end() ? nullptr : found->second.get();
}

void EntityRuntimeConfig::AddComponent(std::shared_ptr<ISerializableComponent> component) {
    if (!component)
        return;
    const ISerializableComponent& given = *component;
    // try_emplace leaves an existing entry as it is, so a component added here cannot replace an
    // authored one.
    _mapping.try_emplace(typeid(given), std::move(component));
}

} // namespace ember::adventure

namespace ember::adventure {

std::vector<EntityMapState> MapEntitiesData::FromPlacements(std::span<const TextMapEntity> placements) {
    std::vector<EntityMapState> data;
    data.reserve(placements.size());
    for (const TextMapEntity& placement : placements) {
        EntityMapState& state = data.emplace_back();
        state.InstanceId = placement.InstanceId;
        state.AssetKey = placement.Template;
        state.AxialPosition = placement.Position;
        state.RestrictCells = placement.RestrictCells;
        state.Offset = placement.Offset;
        if (!placement.Tags.empty()) {
            auto tags = std::make_shared<TagsComponent>();
            tags->Tags = placement.Tags;
            state.Components.push_back(std::move(tags));
        }
        // Tests that a zone is given, not what its value is.
        if (placement.LiftsHighFog) {
            auto unlocker = std::make_shared<HighFogUnlocker>();
            unlocker->ZoneId = *placement.LiftsHighFog;
            state.Components.push_back(std::move(unlocker));
        }
    }
    return data;
}

} // namespace ember::adventure
