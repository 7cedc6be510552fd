#include "sound/SoundConfig.h"

#include "engine/assets/AssetCatalogue.h"

namespace ember::sound {

SoundSettingsRuntime SoundSettings::ToSoundSettings() const {
    return {.clipReference = _reference,
            .type = _type,
            .id = std::string(EnumName(_id)),
            .volume = _volume,
            .loop = _type == SoundType::Music};
}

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

Task<> SoundProviderBase::Initialize() {
    _config = co_await Assets().LoadAsync<SoundConfig>(GetConfigKey());
    _config->Initialize();
}

std::string SoundProviderClient::GetConfigKey() const {
    return fmt::format("{}/CommonSoundConfig", KeyPrefixSounds);
}

} // namespace ember::sound
