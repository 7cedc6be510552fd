/*
 * Turns authored sound entries into the one runtime form that SoundManager plays, with the id that
 * decides which source a sound uses.
 */
#include "sound/SoundSettings.h"

namespace ember::sound {

SoundSettingsRuntime SoundSettings::ToSoundSettings() const {
    return {.clipReference = _reference,
            .type = _type,
            .id = std::string(EnumName(_id)),
            .volume = _volume,
            .loop = _type == SoundType::Music};
}

std::optional<SoundSettingsRuntime> EffectSoundSettings::ToSoundSettings(std::string id) const {
    if (!IsValid())
        return std::nullopt;
    // Type and loop keep their defaults, so the effect obeys the Sfx switch, plays once and may
    // overlap itself.
    return SoundSettingsRuntime{.clipReference = _clipReference, .id = std::move(id), .volume = _volume};
}

std::optional<SoundSettingsRuntime> EffectSoundSettings::ToSoundSettings() const {
    return ToSoundSettings("vfx_" + _clipReference.Key());
}

} // namespace ember::sound
