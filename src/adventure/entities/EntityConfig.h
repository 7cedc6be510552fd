#pragma once

#include "adventure/EntityMapState.h"
#include "adventure/entities/IComponentsProvider.h"
#include "adventure/map/grid/TextMap.h"
#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"

#include <span>

namespace ember {
inline namespace engine {
class Template;
}
} // namespace ember

namespace ember::adventure {

// What an entity of the map is and does, as authored: its components and its tags.
class EntityConfig final : public session::ConfigBase {
public:
    const std::vector<std::string>& Tags() const { return _tags; }
    const std::vector<std::shared_ptr<ISerializableComponent>>& Components() const { return _components; }
    // The first of its components that is a `T`, or null.
    template <class T>
    const T* Find() const {
        for (const auto& component : _components)
            if (const auto* found = dynamic_cast<const T*>(component.get()))
                return found;
        return nullptr;
    }

private:
    std::vector<std::string> _tags;
    std::vector<std::shared_ptr<ISerializableComponent>> _components;
    DESCRIBE(EntityConfig, session::ConfigBase, _tags, _components);
};

// Names an entity configuration by its guid.
using EntityConfigReference = AssetRef<EntityConfig>;

// Where one map's authored entities stand.
class MapEntitiesData final : public session::ConfigBase {
public:
    MapEntitiesData() = default;
    explicit MapEntitiesData(std::vector<EntityMapState> data) : _data(std::move(data)) {}

    // What a text map's legend places: each with its tags and the high fog that it lifts as its own components.
    static std::vector<EntityMapState> FromPlacements(std::span<const TextMapEntity> placements);

    const std::vector<EntityMapState>& Data() const { return _data; }

private:
    std::vector<EntityMapState> _data;
    DESCRIBE(MapEntitiesData, session::ConfigBase, _data);
};

// An entity configuration made ready for play: one component of each class, shared by every entity made from it
// and by their twins, so nobody changes them.
class EntityRuntimeConfig final : public IComponentsProvider {
public:
    // Of a class that the list has twice, the first is kept and the second logged.
    explicit EntityRuntimeConfig(const EntityConfig& config);

    const ComponentMap& Components() const { return _mapping; }
    const std::vector<std::string>& Tags() const { return _tags; }
    const std::string& Guid() const { return Reference.Key(); }
    const IComponent* FindComponent(ComponentType type) const override;

    // Does nothing when it has one of that class.
    void AddComponent(std::shared_ptr<ISerializableComponent> component);

    EntityConfigReference Reference;
    std::string Name;
    // The view of its entities; empty without an `EntityViewReference`.
    AssetRef<Template> ViewReference;

private:
    ComponentMap _mapping;
    std::vector<std::string> _tags;
};

} // namespace ember::adventure
