/*
 * Gives the city the resources that tagged things on its map are certain to yield. TakeAll loads
 * the map of the city's scene through LandOf, and for the iron and the boards tag Take adds what
 * SureLoot finds on the first entity with that tag. Where the scene, the map or a tagged entity is
 * absent, nothing is added. Nothing here remembers an earlier call, so a second one adds the same
 * again.
 */
#include "tutorial/OpeningLoot.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityResourceRewards.h"
#include "city/simulation/City.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "session/ConfigBase.h"

#include <algorithm>

namespace ember::tutorial::OpeningLoot {

const adventure::MapGrid* LandOf(const city::CityConfig& config) {
    if (!config.Scene())
        return nullptr;
    const Handle<adventure::AdventureMap> map =
        config.Scene().Load().Root().GetComponentInChildren<adventure::AdventureMap>(Inactive::Include);
    return map ? map->EditorGrid() : nullptr;
}

const adventure::TextMapEntity* FirstTagged(const adventure::MapGrid& land, std::string_view tag) {
    const auto tagged = std::ranges::find_if(land.Placements(), [&](const adventure::TextMapEntity& placed) {
        // A tag counts whether it stands on the placement itself or on the configuration it was
        // placed from.
        return std::ranges::count(placed.Tags, tag) || std::ranges::count(land.PlacedConfig(placed).Tags(), tag);
    });
    return tagged == land.Placements().end() ? nullptr : &*tagged;
}

std::vector<city::CityResourceCountReward> SureLoot(const adventure::MapGrid& land, std::string_view tag) {
    std::vector<city::CityResourceCountReward> sure;
    const adventure::TextMapEntity* placed = FirstTagged(land, tag);
    if (!placed)
        return sure;
    // A city resource with probability 1 is kept; one with 0.5, or loot of another kind, is left
    // out.
    for (const auto& component : land.PlacedConfig(*placed).Components())
        if (const auto* reward = dynamic_cast<const adventure::InteractionReward*>(component.get()))
            for (const city::Loot& loot : reward->Loot)
                if (const auto* count = dynamic_cast<const city::CityResourceCountReward*>(loot.Reward().get());
                    count && loot.Probability() >= 1)
                    sure.push_back(*count);
    return sure;
}

void Take(const adventure::MapGrid& land, std::string_view tag, const city::CityConfig& config, city::City& city) {
    // A reward whose Guid matches no resource of this city's configuration is passed over.
    for (const city::CityResourceCountReward& reward : SureLoot(land, tag))
        if (const city::CityResourceConfig* resource = session::FindByGuid(config.Resources(), reward.Guid()))
            city.Resources().Add({resource, reward.Count()});
}

void TakeAll(const city::CityConfig& config, city::City& city) {
    if (const adventure::MapGrid* land = LandOf(config))
        for (const std::string_view tag : {IronTag, BoardsTag})
            Take(*land, tag, config, city);
}

} // namespace ember::tutorial::OpeningLoot
