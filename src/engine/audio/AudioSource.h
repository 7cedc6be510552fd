#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

// Plays clips, either flat or from its object's place. Clips run in unscaled time, and stop when it is disabled.
// Changes of volume reach the speakers at the end of the frame.
class AudioSource : public Component {
public:
    const AudioClip* Clip() const { return _clip; }
    // The clip and the looping hold from the next Play.
    void SetClip(const AudioClip* clip) { _clip = clip; }
    void SetLoop(bool loop) { _loop = loop; }
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

    // Plays the clip from its beginning; one-shots go on. Does nothing without a clip or while disabled.
    void Play();
    // Plays over whatever is playing, at the source's volume times `volumeScale`.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    // Stops the one-shots too.
    void Stop();
    // A muted source still plays.
    bool IsPlaying() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = Clamp01(volume); }
    bool IsMuted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }

    // From 0, the same everywhere, to 1, wholly heard from the object's place.
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    // From 0, a point that is heard to one side, to 180, all around.
    void SetSpread(float degrees) { _spread = degrees; }
    // The volume falls evenly from full at the first distance to nothing at the second.
    void SetDistances(float min, float max);
    // In place of the even fall: the volume at a share, 0 to 1, of the greatest distance.
    void SetRolloff(Delegate<float(float)> rolloff) { _rolloff = std::move(rolloff); }

private:
    struct Voice {
        VoiceId id;
        double endTime;
        float volumeScale;
        bool isOneShot;
        VoiceSettings settings;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnLateUpdate() override;

    void StartVoice(const AudioClip* clip, float volumeScale, bool isOneShot);
    void StopVoices(bool (*condition)(const Voice&));
    VoiceSettings Heard(float volumeScale, bool loop) const;

    const AudioClip* _clip = nullptr;
    float _volume = 1;
    bool _loop = false;
    bool _muted = false;
    bool _playOnEnable = true;
    float _spatialBlend = 0;
    float _spread = 0;
    float _minDistance = 1;
    float _maxDistance = 50;
    DESCRIBE(AudioSource, Component, _clip, _volume, _loop, _muted, _playOnEnable, _spatialBlend, _spread, _minDistance,
             _maxDistance);

    Delegate<float(float)> _rolloff;
    std::vector<Voice> _voices;
};

} // namespace ember::inline engine
