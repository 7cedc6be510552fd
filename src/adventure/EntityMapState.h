#pragma once

#include "adventure/ecs/IComponent.h"
#include "adventure/map/AxialPosition.h"
#include "json/PolymorphicConverters.h"

#include <memory>
#include <optional>

namespace ember::adventure {

// Where one entity stands on the map, and how it differs from its configuration.
struct EntityMapState {
    using ComponentList = std::vector<std::shared_ptr<ISerializableComponent>>;

    // The entity's own components once it has turned into another configuration.
    struct UpgradeState {
        std::string AssetKey;
        ComponentList Components;
        DESCRIBE(UpgradeState, void, AssetKey,
                 SavedAs("Components", Components, Converter<JsonConverterPolymorphicArray>()));
    };

    int InstanceId = 0;
    // The guid of its configuration.
    std::string AssetKey;
    adventure::AxialPosition AxialPosition;
    // The indices of the cells that it occupies.
    std::vector<int> RestrictCells;
    Vec3 Offset{0};
    float Rotation = 0;
    float Scale = 1;
    ComponentList Components;
    std::vector<UpgradeState> Upgrades;
    DESCRIBE(EntityMapState, void, InstanceId, AssetKey, AxialPosition, AsArray(RestrictCells), Offset, Rotation, Scale,
             SavedAs("Components", Components, Converter<JsonConverterPolymorphicArray>()), Upgrades);

    // For an upgraded entity, the authored one that it descends from. Never written.
    std::optional<int> RootInstanceId;

    // A copy with the components meant for that configuration. The caller gives it its key, id and root.
    EntityMapState Clone(std::string_view assetKey) const;
};

} // namespace ember::adventure
