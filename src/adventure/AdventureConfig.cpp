#include "adventure/AdventureConfig.h"

#include "city/config/CityRuntimeConfig.h"

namespace ember::adventure {

AdventureRuntimeConfig::AdventureRuntimeConfig(const AdventureConfig& config, const city::CityRuntimeConfig& cityConfig)
    : ReturnToCityTimeout(config.ReturnToCityTimeout()),
      SurvivorUiIcon(config.SurvivorUiIcon()),
      MarkersConfig(config.MarkersConfig()),
      FogOfWarSettings(config.FogOfWarSettings()),
      SearchConfig(config.SearchConfig()) {
    if (config.VfxConfig())
        VfxConfig = adventure::VfxRuntimeConfig(*config.VfxConfig());
    for (const city::CityHeroRuntimeConfig& hero : cityConfig.Heroes)
        HeroesConfigs.emplace_back(hero);
}

} // namespace ember::adventure
