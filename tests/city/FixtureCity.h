#pragma once

#include "city/config/CityRuntimeConfig.h"
#include "engine/assets/AssetCatalogue.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

// The small city of tests/content/Fixture. These need a running engine.
namespace ember::test {

// `Fixture<BuildingConfig>("Sawmill")`, `Fixture<HeroConfig>("Heroes#Logger")`.
template <class Config>
const Config& Fixture(const std::string& name) {
    return Assets().Load<Config>("Fixture/" + name);
}

inline const city::CityConfig& FixtureCity() {
    return Fixture<city::CityConfig>("City");
}

// Wood, Meat, Meal or Exp.
inline const city::CityResourceConfig* FixtureResource(const std::string& name) {
    return &Fixture<city::CityResourceConfig>("Resources#" + name);
}

// The text of the fixture city with another quest board, for "Fixture/City.json". `board` is the body of the board's
// asset, such as `"main": [], "side": []`; the fixture's task types stay.
inline std::string FixtureCityWithQuestBoard(std::string_view board) {
    std::ifstream file("tests/content/Fixture/City.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string city = text.str();
    const size_t start = city.find("\"Quests\": {");
    const size_t end = city.find("\"QuestTasks\"", start);
    city.replace(
        start, end - start,
        fmt::format(R"("Quests": {{"$type": "QuestBoardConfig", "taskTypesConfig": "#QuestTasks", {}}},)", board) +
            "\n");
    return city;
}

} // namespace ember::test
