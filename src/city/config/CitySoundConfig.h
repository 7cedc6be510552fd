#pragma once

#include "engine/assets/Asset.h"
#include "sound/SoundSettings.h"

#include <vector>

namespace ember::city {

enum class CityAmbientType { Music, Nature };
DESCRIBE_ENUM(CityAmbientType, Music, Nature);

class CityAmbientSound {
public:
    const sound::AssetReferenceAudioClip& ClipRef() const { return _clipRef; }
    CityAmbientType Type() const { return _type; }
    float Volume() const { return _volume; }

    std::string Id() const;
    // Nature counts as music too, so the music switch silences it.
    sound::SoundSettingsRuntime SoundSettings() const;

private:
    sound::AssetReferenceAudioClip _clipRef;
    CityAmbientType _type = CityAmbientType::Music;
    float _volume = 1;
    DESCRIBE(CityAmbientSound, void, _clipRef, _type, _volume);
};

// What a resource, named by its guid, sounds like when it drops.
class CityResourceSound {
public:
    const std::string& Guid() const { return _guid; }
    const sound::EffectSoundSettings& Sound() const { return _sound; }

private:
    std::string _guid;
    sound::EffectSoundSettings _sound;
    DESCRIBE(CityResourceSound, void, _guid, _sound);
};

// A sound of a building or of the weather.
class CitySoundSettings {
public:
    sound::SoundSettingsRuntime ToSoundSettings(std::string id) const;

private:
    sound::AssetReferenceAudioClip _clipReference;
    float _volume = 1;
    bool _loop = false;
    DESCRIBE(CitySoundSettings, void, _clipReference, _volume, _loop);
};

using BuildingSoundSettings = CitySoundSettings;
using WeatherSoundSettings = CitySoundSettings;

// What one city sounds like.
class CitySoundConfig : public Asset {
public:
    const std::vector<CityAmbientSound>& Ambients() const { return _ambients; }
    const std::vector<CityResourceSound>& CityResourceDropSounds() const { return _cityResourceDropSounds; }
    bool NeedShuffle(CityAmbientType currentType) const;

private:
    std::vector<CityAmbientSound> _ambients;
    std::vector<CityResourceSound> _cityResourceDropSounds;
    bool _shuffleMusic = false;
    bool _shuffleNature = false;
    DESCRIBE(CitySoundConfig, Asset, _ambients, _cityResourceDropSounds, _shuffleMusic, _shuffleNature);
};

} // namespace ember::city
