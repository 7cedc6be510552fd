#pragma once

#include "adventure/ecs/IComponent.h"
#include "city/simulation/CitizenGender.h"

#include <memory>
#include <vector>

namespace ember::adventure {

class WorldArrowModel;
class WorldTooltipModel;

// People stranded on the map, who join the city as citizens when a hero fetches them. One item for each.
struct AdventureSurvivor final : ISerializableComponent {
    struct Item {
        int SkinId = 0;
        city::CitizenGender Gender = city::CitizenGender::Male;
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
