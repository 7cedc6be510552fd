/*
 * Builds the configuration that a running adventure reads, from the shared authored part, the
 * city's optional own part and the city's heroes.
 */
#include "adventure/AdventureConfig.h"

#include "city/config/CityRuntimeConfig.h"

namespace ember::adventure {

CityAdventureRuntimeConfig::CityAdventureRuntimeConfig(const adventure::CityAdventureConfig& config) {
    if (config.ObjectivesConfig())
        ObjectivesConfig = ObjectivesRuntimeConfig(*config.ObjectivesConfig());
}

// The fog settings are taken over as a pointer, so the authored ones must outlive this object. An
// optional part that is null leaves its member as default-constructed.
AdventureRuntimeConfig::AdventureRuntimeConfig(const AdventureConfig& config, const city::CityRuntimeConfig& cityConfig,
                                               const adventure::CityAdventureConfig* cityAdventureConfig)
    : ReturnToCityTimeout(config.ReturnToCityTimeout()),
      SurvivorUiIcon(config.SurvivorUiIcon()),
      MarkersConfig(config.MarkersConfig()),
      FogOfWarSettings(config.FogOfWarSettings()),
      SearchConfig(config.SearchConfig()) {
    if (cityAdventureConfig)
        CityAdventureConfig = CityAdventureRuntimeConfig(*cityAdventureConfig);
    if (config.VfxConfig())
        VfxConfig = adventure::VfxRuntimeConfig(*config.VfxConfig());
    for (const city::CityHeroRuntimeConfig& hero : cityConfig.Heroes)
        HeroesConfigs.emplace_back(hero);
}

} // namespace ember::adventure
