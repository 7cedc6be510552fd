#include "city/config/AllCityConfigs.h"

#include "city/config/CityConfig.h"
#include "engine/assets/AssetCatalogue.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::city {

Task<const CityConfig*> AllCityConfigs::LoadCityConfig(std::string id, CancellationToken token) const {
    const CityConfigAssetReference* city = Find(id);
    if (!city)
        throw InvalidOperationError("There is no city with id {}.", id);
    if (!Assets().IsLoaded(city->AssetReference.Key()))
        co_await city->AssetReference.LoadAsync(token);
    co_return &Get(id);
}

const CityConfig& AllCityConfigs::Get(std::string_view id) const {
    const CityConfigAssetReference* city = Find(id);
    if (!city || !Assets().IsLoaded(city->AssetReference.Key()))
        throw Error("City config with id {} not loaded yet. use async method LoadCityConfig", id);
    return city->AssetReference.Load();
}

const CityConfig& AllCityConfigs::GetCurrentCityConfig() const {
    return Get(session::GameSession::GetPlayerProgress().CitiesState.CurrentCityId());
}

const CityConfigAssetReference* AllCityConfigs::Find(std::string_view cityId) const {
    const auto city = std::ranges::find(_cities, cityId, &CityConfigAssetReference::Id);
    return city == _cities.end() ? nullptr : &*city;
}

} // namespace ember::city
