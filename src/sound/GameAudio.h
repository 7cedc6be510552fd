#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalEventManager.h"
#include "session/ConfigBase.h"
#include "session/IManager.h"
#include "session/SessionEvents.h"
#include "sound/SoundSettings.h"

// Sounds that are placed in a scene, and the listener that hears them.
namespace ember::inline engine {
class AudioListener;
class AudioSource;
} // namespace ember::inline engine

namespace ember::sound {

class GameAudioListener;

// Sees to it that one listener hears the scene: the one registered last.
class GameAudioManager final : public session::IManager {
public:
    void RegisterAudioListener(const Handle<GameAudioListener>& listener);
    void UnregisterAudioListener(const Handle<GameAudioListener>& listener);
    void Dispose() override { _gameAudioListeners.clear(); }

private:
    void EnableLast(bool enabled) const;

    std::vector<Handle<GameAudioListener>> _gameAudioListeners;
};

// Switches the engine's listener with itself.
class GameAudioListener final : public Component {
private:
    void OnCreated() override;
    void OnStart() override;
    void OnEnable() override { Switch(true); }
    void OnDisable() override { Switch(false); }
    void OnDestroy() override;
    void Switch(bool on) const;

    // The one on the same object, unless another is named.
    Handle<AudioListener> _audioListener;
    DESCRIBE(GameAudioListener, Component, _audioListener);
};

// How loud placed sounds are and how far they carry. Many sources share one.
class GameAudioSourceSettings final : public session::ConfigBase {
public:
    bool UseCustomVolume() const { return _useCustomVolume; }
    float Volume() const { return _volume; }
    float Spread() const { return _spread; }
    float SpatialBlend() const { return _spatialBlend; }
    // The volume by the share of the greatest distance.
    const AnimationCurve& CustomRolloffCurve() const { return _customRolloffCurve; }
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }

    // Has every source apply its settings again.
    static void ApplySettings();

private:
    bool _useCustomVolume = true;
    float _volume = 0.25f;
    float _spread = 180;
    float _spatialBlend = 1;
    AnimationCurve _customRolloffCurve = AnimationCurve::Linear(0, 1, 1, 0);
    float _minDistance = 0;
    float _maxDistance = 12;
    DESCRIBE(GameAudioSourceSettings, ConfigBase, _useCustomVolume, _volume, _spread, _spatialBlend,
             _customRolloffCurve, _minDistance, _maxDistance);
};

// Keeps an engine source in line with the player's switches, and fades it out and in.
class GameAudioSource final : public Component,
                              public ISubscriber<session::SoundStateChangedEvent, session::MusicStateChangedEvent> {
public:
    // Plays it from its beginning; null is silence.
    void SetAudioClip(const AudioClip* clip);
    void SetMute(bool mute, float duration);

private:
    void OnCreated() override;
    void OnDestroy() override;
    void OnEvent(const session::SoundStateChangedEvent&) override { Actualize(); }
    void OnEvent(const session::MusicStateChangedEvent&) override { Actualize(); }
    AudioSource& Source();
    bool IsAllowed() const;
    void Actualize();

    SoundType _soundType = SoundType::Sfx;
    // The one on the same object, unless another is named.
    Handle<AudioSource> _audioSource;
    const GameAudioSourceSettings* _sharedSettings = nullptr;
    DESCRIBE(GameAudioSource, Component, _soundType, _audioSource, _sharedSettings);

    float _defaultVolume = 1;
    Tween _muteTween;
};

} // namespace ember::sound
