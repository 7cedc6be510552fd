#pragma once

#include "city/config/CityRuntimeConfig.h"
#include "engine/assets/AssetCatalogue.h"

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

} // namespace ember::test
