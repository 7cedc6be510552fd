#pragma once

#include "engine/assets/AssetRef.h"

#include <string>

namespace ember {
inline namespace engine {
class Template;
}
namespace city {
class CityHeroRuntimeConfig;
}
} // namespace ember

namespace ember::adventure {

// One hero of the city as the adventure sees it. The city's configuration owns the hero's own record.
class AdventureHeroRuntimeConfig {
public:
    explicit AdventureHeroRuntimeConfig(const city::CityHeroRuntimeConfig& config);

    const city::CityHeroRuntimeConfig& Config() const { return *_config; }
    // Unlocked, and not taken out of sight by a quest.
    bool IsAvailable() const;

    // The hero's figure on the map.
    AssetRef<Template> TemplateReference;
    // The hero configuration's guid: the key of the hero among tasks and hero systems.
    std::string HeroId;

private:
    const city::CityHeroRuntimeConfig* _config;
};

} // namespace ember::adventure
