/*
 * Ties one hero's city record to its figure and id in the adventure, and reads availability live
 * from that record.
 */
#include "adventure/heroes/AdventureHeroRuntimeConfig.h"

#include "city/config/CityHeroRuntimeConfig.h"
#include "city/config/HeroConfig.h"

namespace ember::adventure {

// The city record is kept by address, so it must outlive this object.
AdventureHeroRuntimeConfig::AdventureHeroRuntimeConfig(const city::CityHeroRuntimeConfig& config)
    : TemplateReference(Required(config.Balance).AdventureView()), HeroId(config.Balance->Guid()), _config(&config) {}

bool AdventureHeroRuntimeConfig::IsAvailable() const {
    return _config->Unlocked && !_config->Hidden;
}

} // namespace ember::adventure
