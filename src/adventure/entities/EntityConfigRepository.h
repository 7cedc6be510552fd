#pragma once

#include "adventure/entities/EntityConfig.h"
#include "base/Task.h"

namespace ember::adventure {

// The adventure's entity configurations, loaded through the catalogue and kept by guid for as long as the adventure.
// Two loads of one key that overlap both load; the later one stays, and each caller keeps its own.
class EntityConfigRepository final : public Object {
public:
    // Null for an empty or blank guid, and for one that is not loaded yet.
    std::shared_ptr<EntityRuntimeConfig> TryGet(std::string_view guid) const;

    // Complete at once when the configuration is kept already. A failed load keeps nothing.
    Task<std::shared_ptr<EntityRuntimeConfig>> LoadConfigAsync(EntityConfigReference reference,
                                                               CancellationToken token = {});
    Task<std::shared_ptr<EntityRuntimeConfig>> LoadConfigAsync(std::string key, CancellationToken token = {});

    void Dispose() { _runtimeConfigs.clear(); }

private:
    OrderedMap<std::string, std::shared_ptr<EntityRuntimeConfig>> _runtimeConfigs;
};

} // namespace ember::adventure
