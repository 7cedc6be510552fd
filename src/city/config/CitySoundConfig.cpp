/*
 * Turns authored city sounds into runtime settings: ambients become music that does not loop,
 * under an id made from the clip's key, while other sounds become effects under the caller's id.
 */
#include "city/config/CitySoundConfig.h"

#include "base/Log.h"

namespace ember::city {

std::string CityAmbientSound::Id() const {
    return "City_ambient_" + _clipRef.Key();
}

sound::SoundSettingsRuntime CityAmbientSound::SoundSettings() const {
    return {_clipRef, sound::SoundType::Music, Id(), _volume, false};
}

sound::SoundSettingsRuntime CitySoundSettings::ToSoundSettings(std::string id) const {
    return {_clipReference, sound::SoundType::Sfx, std::move(id), _volume, _loop};
}

bool CitySoundConfig::NeedShuffle(CityAmbientType currentType) const {
    switch (currentType) {
    case CityAmbientType::Music: return _shuffleMusic;
    case CityAmbientType::Nature: return _shuffleNature;
    }
    // Reached only by a value outside the enum; it is logged and treated as unshuffled.
    Log::Error("currentType : {}", static_cast<int>(currentType));
    return false;
}

} // namespace ember::city
