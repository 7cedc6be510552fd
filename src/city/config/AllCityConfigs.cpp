/*
 * Finds cities by id and keeps the configurations that have been loaded. Loading suspends while
 * the asset arrives and then fills a map, from which the synchronous getters read, so a city must
 * finish loading before they ask for it.
 */
#include "city/config/AllCityConfigs.h"

#include "city/config/CityConfig.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::city {

// The id is taken by value because it is used again after the wait. A city already in the map is
// returned without looking at the token.
Task<const CityConfig*> AllCityConfigs::LoadCityConfig(std::string id, CancellationToken token) const {
    if (const auto loaded = _loaded.find(id); loaded != _loaded.end())
        co_return loaded->second;
    const CityConfigAssetReference* city = Find(id);
    if (!city)
        throw InvalidOperationError("There is no city with id {}.", id);
    const CityConfig* config = co_await city->AssetReference.LoadAsync(token);
    // Two loads of one id may overlap; both bring the same asset.
    _loaded.try_emplace(std::move(id), config);
    co_return config;
}

const CityConfig& AllCityConfigs::Get(std::string_view id) const {
    const auto loaded = _loaded.find(id);
    if (loaded == _loaded.end())
        throw Error("City config with id {} not loaded yet. use async method LoadCityConfig", id);
    return *loaded->second;
}

const CityConfig& AllCityConfigs::GetCurrentCityConfig() const {
    return Get(session::GameSession::GetPlayerProgress().CitiesState.CurrentCityId());
}

// The pointer leads into `_cities`. If an id is listed twice, the first entry wins.
const CityConfigAssetReference* AllCityConfigs::Find(std::string_view cityId) const {
    const auto city = std::ranges::find(_cities, cityId, &CityConfigAssetReference::Id);
    return city == _cities.end() ? nullptr : &*city;
}

} // namespace ember::city
