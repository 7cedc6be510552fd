/*
 * Turns the authored lists of drop sounds into maps by resource guid, one common and one for the
 * loaded city, and looks sounds up in them.
 */
#include "city/effects/EffectsConfig.h"

namespace ember::city {

SoundsEffectsRuntimeConfig::SoundsEffectsRuntimeConfig(const SoundsEffectsConfig& config)
    : DefaultDropSound(config.DefaultDropSound),
      HeroShardDropSound(config.HeroShardDropSound),
      ItemDropSounds(config.ItemDropSounds) {
    for (const CityResourceSound& entry : config.CityResourceDropSounds)
        CommonCityResourceDropSounds[entry.Guid()] = entry.Sound();
}

// Adds to what is there; only Release removes the sounds of an earlier city.
void SoundsEffectsRuntimeConfig::Initialize(const std::vector<CityResourceSound>& citySounds) {
    for (const CityResourceSound& entry : citySounds)
        CurrentCityResourceDropSounds[entry.Guid()] = entry.Sound();
}

const sound::EffectSoundSettings* SoundsEffectsRuntimeConfig::TryGetDropSound(const std::string& guid) const {
    // The city's map comes first, so its sound hides the common one. The pointer leads into the
    // map, and for a city's sound it ends with Release.
    for (const auto* sounds : {&CurrentCityResourceDropSounds, &CommonCityResourceDropSounds}) {
        if (const auto found = sounds->find(guid); found != sounds->end())
            return &found->second;
    }
    return nullptr;
}

} // namespace ember::city
