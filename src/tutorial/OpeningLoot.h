#pragma once

#include <string_view>
#include <vector>

namespace ember::adventure {
class MapGrid;
struct TextMapEntity;
} // namespace ember::adventure
namespace ember::city {
class City;
class CityConfig;
class CityResourceCountReward;
} // namespace ember::city

// The iron and the boards with which the first city's opening is paid: its stock alone does not pay for the train's
// upgrade or for the kitchen, so the first tutorials send a hero for each to a map entity that surely gives them.
// Read from the authored land, for what checks and plays the opening without a scene.
namespace ember::tutorial::OpeningLoot {

inline constexpr std::string_view IronTag = "TAG_start_metal";
inline constexpr std::string_view BoardsTag = "start_board";

// The land round the city as its scene lays it out; none for a city without one.
const adventure::MapGrid* LandOf(const city::CityConfig& config);

// The first entity that the land places with the tag, its configuration's own tags counted, as the land's tag index
// finds it; none without one.
const adventure::TextMapEntity* FirstTagged(const adventure::MapGrid& land, std::string_view tag);

// What that entity always gives, in the order of its loot; nothing without such an entity.
std::vector<city::CityResourceCountReward> SureLoot(const adventure::MapGrid& land, std::string_view tag);

// Adds that loot to the city's stock, as a hero's work on the entity would.
void Take(const adventure::MapGrid& land, std::string_view tag, const city::CityConfig& config, city::City& city);
// Both the iron and the boards, as the opening leaves a new city; nothing for a city without land.
void TakeAll(const city::CityConfig& config, city::City& city);

} // namespace ember::tutorial::OpeningLoot
