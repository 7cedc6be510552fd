#include "sound/SoundSettings.h"

namespace ember::sound {

std::optional<SoundSettingsRuntime> EffectSoundSettings::ToSoundSettings(std::string id) const {
    if (!IsValid())
        return std::nullopt;
    return SoundSettingsRuntime{.clipReference = _clipReference, .id = std::move(id), .volume = _volume};
}

std::optional<SoundSettingsRuntime> EffectSoundSettings::ToSoundSettings() const {
    return ToSoundSettings("vfx_" + _clipReference.Key());
}

} // namespace ember::sound
