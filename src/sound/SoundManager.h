#pragma once

#include "foundation/Singletons.h"
#include "sound/SoundId.h"
#include "sound/SoundSettings.h"

#include <map>

namespace ember::sound {

class SoundProviderBase;
class SoundSource;

// Plays the sounds and music that come from no place in the scene, on one source for each id. It drops a play that is
// asked for before Initialize has ended, or for an id that has started in the same frame.
// The tasks of playing end when the sound does.
class SoundManager : public AutoSingletonComponent<SoundManager> {
public:
    static constexpr float FadeDuration = 2;

    Task<> Initialize();
    bool IsInitialized() const { return _inited; }

    // The getters read the player's settings. The setters mute or unmute the sources, and store nothing.
    bool MusicEnabled() const;
    bool SfxEnabled() const;
    void SetMusicEnabled(bool enabled) { SetEnableSoundsType(enabled, SoundType::Music); }
    void SetSfxEnabled(bool enabled) { SetEnableSoundsType(enabled, SoundType::Sfx); }

    // A play that nobody waits for, which makes no task once the sound's clip is loaded.
    void Play(SoundId id);
    void Play(const SoundSettingsRuntime& settings);
    Task<> PlayAsync(SoundId id);
    Task<> PlayAsync(const SoundSettingsRuntime& settings);
    Task<> PlayFadeIn(SoundId id);
    Task<> PlayFadeIn(const SoundSettingsRuntime& settings);
    Task<> StopFadeOut(SoundId id);
    Task<> StopFadeOut(const SoundSettingsRuntime& settings);
    void TempStopAllMusic();

    bool IsPlaying(SoundId id) const;
    bool IsPlaying(const SoundSettingsRuntime& settings) const;
    // In seconds; 0 for a sound that has never been played.
    Task<float> GetDuration(SoundId id);

    Task<> AddProvider(std::shared_ptr<SoundProviderBase> provider);
    void RemoveProvider(std::string_view id);
    bool ProviderExists(std::string_view id) const;
    // From the first provider that has the id. Null, with an error in the log, when none has.
    const SoundSettingsRuntime* GetSoundSettings(SoundId id) const;

private:
    struct Channel {
        std::shared_ptr<SoundSource> source;
        int64_t lastPlayFrame = -1;
    };

    SoundSource* FindSource(const SoundSettingsRuntime& settings) const;
    SoundSource* TakeSourceForPlaying(const SoundSettingsRuntime& settings);
    void SetEnableSoundsType(bool enabled, SoundType type);

    DESCRIBE(SoundManager, Component);

    std::map<std::string, Channel> _sources;
    std::vector<std::shared_ptr<SoundProviderBase>> _providers;
    bool _inited = false;
};

} // namespace ember::sound
