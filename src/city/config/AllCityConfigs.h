#pragma once

#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"

#include <map>

namespace ember::city {

class CityConfig;

struct CityConfigAssetReference {
    std::string Id;
    AssetRef<CityConfig> AssetReference;
    DESCRIBE(CityConfigAssetReference, void, Id, AssetReference);
};

// The game's cities, in the order of play. A city's configuration is loaded on first use and then stays.
class AllCityConfigs : public session::ConfigBase {
public:
    const std::vector<CityConfigAssetReference>& Cities() const { return _cities; }
    bool IsFirstCity(std::string_view cityId) const { return !_cities.empty() && _cities.front().Id == cityId; }
    bool IsCityExists(std::string_view cityId) const { return Find(cityId) != nullptr; }

    // Ends at once for a city that is loaded, and fails for an id that is not listed.
    Task<const CityConfig*> LoadCityConfig(std::string id, CancellationToken token = {}) const;
    // Throws for a city that `LoadCityConfig` has not loaded yet.
    const CityConfig& Get(std::string_view id) const;
    // Of the city that the player is in.
    const CityConfig& GetCurrentCityConfig() const;

private:
    const CityConfigAssetReference* Find(std::string_view cityId) const;

    std::vector<CityConfigAssetReference> _cities;
    DESCRIBE(AllCityConfigs, ConfigBase, _cities);

    // Only grows. A configuration is known here by the id it was loaded under, however else its asset was reached.
    mutable std::map<std::string, const CityConfig*, std::less<>> _loaded;
};

} // namespace ember::city
