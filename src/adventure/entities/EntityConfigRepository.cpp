/*
 * Builds runtime configurations on demand and keeps them by guid. Both loads ask TryGet first, and
 * only on a miss do they await the authored asset, wrap it and store the result under the same
 * key.
 */
#include "adventure/entities/EntityConfigRepository.h"

#include "engine/assets/AssetCatalogue.h"

namespace ember::adventure {

std::shared_ptr<EntityRuntimeConfig> EntityConfigRepository::TryGet(std::string_view guid) const {
    // The search gives npos for an empty text as well as for one of blanks alone, so one test
    // covers both.
    if (guid.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return nullptr;
    const auto found = _runtimeConfigs.find(std::string(guid));
    return found == _runtimeConfigs.end() ? nullptr : found->second;
}

Task<std::shared_ptr<EntityRuntimeConfig>> EntityConfigRepository::LoadConfigAsync(EntityConfigReference reference,
                                                                                   CancellationToken token) {
    if (auto kept = TryGet(reference.Key()))
        co_return kept;
    EntityConfig* config = co_await reference.LoadAsync(token);
    auto loaded = std::make_shared<EntityRuntimeConfig>(*config);
    // Stored only once the wait and the constructor have both succeeded, so an exception from
    // either leaves the map untouched.
    _runtimeConfigs.insert_or_assign(reference.Key(), loaded);
    co_return loaded;
}

Task<std::shared_ptr<EntityRuntimeConfig>> EntityConfigRepository::LoadConfigAsync(std::string key,
                                                                                   CancellationToken token) {
    if (auto kept = TryGet(key))
        co_return kept;
    EntityConfig* config = co_await Assets().LoadAsync<EntityConfig>(key, token);
    auto loaded = std::make_shared<EntityRuntimeConfig>(*config);
    _runtimeConfigs.insert_or_assign(key, loaded);
    co_return loaded;
}

} // namespace ember::adventure
