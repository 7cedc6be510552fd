#pragma once

#include "city/root/WorldEntity.h"

namespace ember::adventure {

class AdventureHeroRuntimeConfig;

// A hero's figure on the adventure map. It is hidden while the hero is in the city. Its object also carries the
// hero's animation.
class HeroEntity final : public city::BaseWorldEntity {
public:
    // Null until initialised.
    const AdventureHeroRuntimeConfig* RuntimeConfig() const { return _runtimeConfig; }

    // Both hide the figure.
    void Initialize(const AdventureHeroRuntimeConfig& config);
    void Release();

private:
    DESCRIBE(HeroEntity, city::BaseWorldEntity);

    const AdventureHeroRuntimeConfig* _runtimeConfig = nullptr;
};

} // namespace ember::adventure
