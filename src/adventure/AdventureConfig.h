#pragma once

#include "adventure/heroes/AdventureHeroRuntimeConfig.h"
#include "adventure/ui/effects/VfxConfig.h"
#include "adventure/ui/markers/MarkersConfig.h"
#include "adventure/ui/objectives/Objectives.h"
#include "adventure/ui/search/SearchConfig.h"
#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"

#include <vector>

namespace ember::inline engine {
class Sprite;
}

namespace ember::city {
class CityRuntimeConfig;
}

namespace ember::rendering {
class FogOfWarSettings;
}

namespace ember::adventure {

// What every city's adventure shares, as authored.
class AdventureConfig final : public session::ConfigBase {
public:
    // Seconds that an idle hero waits on the map before going home.
    float ReturnToCityTimeout() const { return _returnToCityTimeout; }
    const AssetRef<Sprite>& SurvivorUiIcon() const { return _survivorUiIcon; }
    // Null for a map without effects.
    const adventure::VfxConfig* VfxConfig() const { return _vfxConfig; }
    const adventure::MarkersConfig& MarkersConfig() const { return _markersConfig; }
    // Null when the map's fog has no settings of its own.
    const rendering::FogOfWarSettings* FogOfWarSettings() const { return _fogOfWarSettings; }
    const adventure::SearchConfig& SearchConfig() const { return _searchConfig; }

private:
    float _returnToCityTimeout = 5;
    AssetRef<Sprite> _survivorUiIcon;
    const adventure::VfxConfig* _vfxConfig = nullptr;
    adventure::MarkersConfig _markersConfig;
    const rendering::FogOfWarSettings* _fogOfWarSettings = nullptr;
    adventure::SearchConfig _searchConfig;
    DESCRIBE(AdventureConfig, ConfigBase, _returnToCityTimeout, _survivorUiIcon, _vfxConfig, _markersConfig,
             _fogOfWarSettings, _searchConfig);
};

// What one city's adventure has of its own, as authored.
class CityAdventureConfig final : public session::ConfigBase {
public:
    // Null for a city whose map sets no goals.
    const adventure::ObjectivesConfig* ObjectivesConfig() const { return _objectivesConfig; }

private:
    const adventure::ObjectivesConfig* _objectivesConfig = nullptr;
    DESCRIBE(CityAdventureConfig, ConfigBase, _objectivesConfig);
};

// The city's own part of its running adventure.
struct CityAdventureRuntimeConfig {
    CityAdventureRuntimeConfig() = default;
    explicit CityAdventureRuntimeConfig(const adventure::CityAdventureConfig& config);

    ObjectivesRuntimeConfig ObjectivesConfig;
};

// The adventure of one city as it runs: made once with the city's configuration, and read-only after.
class AdventureRuntimeConfig {
public:
    // Without heroes, and with the authored defaults.
    AdventureRuntimeConfig() = default;
    // The city's heroes must outlive it. A city without an adventure configuration of its own has no goals.
    AdventureRuntimeConfig(const AdventureConfig& config, const city::CityRuntimeConfig& cityConfig,
                           const adventure::CityAdventureConfig* cityAdventureConfig);

    // One for each of the city's heroes, in the city's order.
    std::vector<AdventureHeroRuntimeConfig> HeroesConfigs;
    float ReturnToCityTimeout = 5;
    AssetRef<Sprite> SurvivorUiIcon;
    VfxRuntimeConfig VfxConfig;
    adventure::MarkersConfig MarkersConfig;
    adventure::CityAdventureRuntimeConfig CityAdventureConfig;
    // What the map measures the heights of entities against; null for none.
    const rendering::FogOfWarSettings* FogOfWarSettings = nullptr;
    adventure::SearchConfig SearchConfig;
};

} // namespace ember::adventure
