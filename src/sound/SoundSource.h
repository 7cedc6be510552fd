#pragma once

#include "base/Handle.h"
#include "sound/SoundSettings.h"

namespace ember::inline engine {
class AudioSource;
class SceneObject;
class Tween;
} // namespace ember::inline engine

namespace ember::sound {

// Plays one sound of the sound manager, which owns it. The clip is loaded when it is first needed.
// The tasks of playing end when the sound does, and are cancelled when the carrying object is destroyed.
class SoundSource : public Object {
public:
    SoundSource(SoundSettingsRuntime settings, SceneObject& carrier);

    const std::string& Id() const { return _settings.id; }
    SoundType Type() const { return _settings.type; }
    bool IsPlaying() const;

    // A disabled source plays on in silence.
    void SetEnabled(bool enabled);
    void Stop();

    // Effects that do not loop overlap; anything else starts over.
    Task<> Play();
    // The same play, for a caller that does not wait for its end: once the clip is ready it makes no task.
    void PlayUnawaited();
    Task<> PlayIfNot();
    Task<> PlayFadeIn();
    // A play that interrupts the fade keeps the sound going.
    Task<> PlayFadeOut();
    Task<float> GetDuration();

private:
    enum class State { NotInitialized, Initializing, Initialized };

    bool OneShot() const { return _settings.type == SoundType::Sfx && !_settings.loop; }
    Task<> Prepare();
    Task<> LoadAudioClip();
    Task<> PlayInternal();
    // Starts the ready clip and returns the number of the play.
    unsigned Start();
    Tween FadeTo(float volume);

    Handle<AudioSource> _audio;
    SoundSettingsRuntime _settings;
    CancellationToken _ctsRoot;
    State _state = State::NotInitialized;
    unsigned _plays = 0;
};

} // namespace ember::sound
