/*
 * Builds a lookup by SoundId from the listed sounds. Initialize must run before GetSoundSetting
 * can find anything, and it clears the old lookup first, so it can be repeated.
 */
#include "sound/SoundConfig.h"

#include "engine/assets/AssetCatalogue.h"

namespace ember::sound {

void SoundConfig::Initialize() {
    _soundsDict.clear();
    for (const SoundSettings& sound : _sounds) {
        if (!_soundsDict.emplace(sound.GetSoundId(), sound.ToSoundSettings()).second)
            throw ContentError("{}.json: sounds: {} is listed twice", Key(), EnumName(sound.GetSoundId()));
    }
}

const SoundSettingsRuntime* SoundConfig::GetSoundSetting(SoundId id) const {
    const auto entry = _soundsDict.find(id);
    return entry == _soundsDict.end() ? nullptr : &entry->second;
}

} // namespace ember::sound
