#pragma once

#include "adventure/ecs/IComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ember::adventure {

class WorldArrowModel;
class WorldTooltipModel;

enum class CitizenGender : int32_t { Male = 0, Female = 1 };
DESCRIBE_ENUM(CitizenGender, Male, Female);

// People stranded on the map, who join the city as citizens when a hero fetches them. One item for each.
struct AdventureSurvivor final : ISerializableComponent {
    struct Item {
        int SkinId = 0;
        CitizenGender Gender = CitizenGender::Male;
        DESCRIBE(Item, void, SkinId, Gender);
    };
    std::vector<Item> Items;
    DESCRIBE(AdventureSurvivor, ISerializableComponent, Items);
};

// What a survivor shows of itself while it waits.
struct SurvivorBrain final : IComponent {
    std::shared_ptr<WorldTooltipModel> TooltipModel;
    std::shared_ptr<WorldArrowModel> MarkerModel;
};

// Its people are in the city.
struct AdventureSurvivorApplied final : IComponent {};

} // namespace ember::adventure
