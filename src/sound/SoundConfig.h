#pragma once

#include "sound/SoundId.h"
#include "sound/SoundSettings.h"

#include <unordered_map>

namespace ember::sound {

// What one SoundId sounds like. Music loops and effects do not.
class SoundSettings {
public:
    SoundId GetSoundId() const { return _id; }
    SoundSettingsRuntime ToSoundSettings() const;

private:
    AssetReferenceAudioClip _reference;
    SoundType _type = SoundType::Sfx;
    SoundId _id = SoundId::None;
    float _volume = 1;
    DESCRIBE(SoundSettings, void, _reference, _type, _id, _volume);
};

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

// One link of the chain in which the sound manager looks ids up.
class SoundProviderBase : public Object {
public:
    virtual std::string Id() const = 0;

    Task<> Initialize();
    const SoundConfig& Config() const { return Required(_config); }

protected:
    static constexpr std::string_view KeyPrefixSounds = "Configs";

private:
    virtual std::string GetConfigKey() const = 0;

    SoundConfig* _config = nullptr;
};

// The game's own sounds.
class SoundProviderClient final : public SoundProviderBase {
public:
    std::string Id() const override { return "Client"; }

private:
    std::string GetConfigKey() const override;
};

} // namespace ember::sound
