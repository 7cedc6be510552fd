#pragma once

#include "sound/SoundSettings.h"

#include <unordered_map>

namespace ember::sound {

// The sounds of the SoundIds, each listed once.
class SoundConfig : public Asset {
public:
    // Throws when an id is listed twice.
    void Initialize();
    // Null for an id that is not listed.
    const SoundSettingsRuntime* GetSoundSetting(SoundId id) const;

private:
    std::vector<SoundSettings> _sounds;
    DESCRIBE(SoundConfig, Asset, _sounds);

    std::unordered_map<SoundId, SoundSettingsRuntime> _soundsDict;
};

} // namespace ember::sound
