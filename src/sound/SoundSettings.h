#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "sound/SoundId.h"

#include <optional>

namespace ember::sound {

using AssetReferenceAudioClip = AssetRef<AudioClip>;

// Which of the player's two switches silences a sound.
enum class SoundType { Sfx, Music };
DESCRIBE_ENUM(SoundType, Sfx, Music);

// All that the sound manager needs to know of a sound. Sounds with one id share the source of the first to be played.
struct SoundSettingsRuntime {
    AssetReferenceAudioClip clipReference;
    SoundType type = SoundType::Sfx;
    std::string id;
    float volume = 1;
    bool loop = false;
};

// What one SoundId sounds like, as the sound configuration lists it. Music loops and effects do not.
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

// The sound of a visual effect, a reward or a thing on the map, authored inside its configuration.
class EffectSoundSettings {
public:
    bool IsValid() const { return static_cast<bool>(_clipReference); }

    // None without a clip.
    std::optional<SoundSettingsRuntime> ToSoundSettings(std::string id) const;
    // With an id that all effects with this clip share.
    std::optional<SoundSettingsRuntime> ToSoundSettings() const;

private:
    AssetReferenceAudioClip _clipReference;
    float _volume = 1;
    DESCRIBE(EffectSoundSettings, void, _clipReference, _volume);
};

} // namespace ember::sound
