/*
 * Decides which audio listener is heard and how each audio source follows the player's settings.
 * Listeners form a stack in the manager: the last one registered is enabled, and when it goes the
 * one before it takes over. A source is enabled or disabled by the music or sound setting, takes
 * its volume and distances from shared settings if it has them, and can fade in and out of mute.
 */
#include "sound/GameAudio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::sound {

using session::GameSession;

void GameAudioManager::RegisterAudioListener(const Handle<GameAudioListener>& listener) {
    // A listener that is already registered keeps its place and does not become the last.
    if (std::ranges::count(_gameAudioListeners, listener) > 0)
        return;
    // The old last has to be switched off before the push hides it. With A registered, adding B
    // turns A off and B on; removing B turns A on again.
    EnableLast(false);
    _gameAudioListeners.push_back(listener);
    EnableLast(true);
}

void GameAudioManager::UnregisterAudioListener(const Handle<GameAudioListener>& listener) {
    std::erase(_gameAudioListeners, listener);
    EnableLast(true);
}

void GameAudioManager::EnableLast(bool enabled) const {
    // The last handle may be empty if its listener no longer exists.
    if (!_gameAudioListeners.empty() && _gameAudioListeners.back())
        _gameAudioListeners.back()->SetEnabled(enabled);
}

void GameAudioListener::OnCreated() {
    if (!_audioListener)
        _audioListener = GetComponent<AudioListener>();
}

void GameAudioListener::OnStart() {
    if (GameSession::HasManager<GameAudioManager>())
        GameSession::GetManager<GameAudioManager>().RegisterAudioListener(this);
    // Comes after registering, which may have changed whether this component is enabled. It also
    // covers the case of no manager.
    Switch(IsEnabled());
}

void GameAudioListener::OnDestroy() {
    if (GameSession::HasManager<GameAudioManager>())
        GameSession::GetManager<GameAudioManager>().UnregisterAudioListener(this);
}

void GameAudioListener::Switch(bool on) const {
    if (_audioListener)
        _audioListener->SetEnabled(on);
}

void GameAudioSourceSettings::ApplySettings() {
    // The setting itself does not change; the event is published with its present value to make
    // the subscribers react again.
    GlobalEventManager::Publish(session::SoundStateChangedEvent{GameSession::GetPlayerProgress().SettingsState.Sound});
}

void GameAudioSource::SetAudioClip(const AudioClip* clip) {
    Source().Stop();
    Source().SetClip(clip);
    Source().Play();
}

void GameAudioSource::SetMute(bool mute, float duration) {
    AudioSource& source = Source();
    // A fade still running would go on moving the volume, and its completion could undo the new
    // mute state.
    _muteTween.Kill();
    if (duration <= 0) {
        source.SetMuted(mute);
        // Muting leaves the volume alone. Unmuting returns to the default, as an earlier fade may
        // have left it at 0.
        return source.SetVolume(mute ? source.Volume() : _defaultVolume);
    }
    // A muted source rises from 0. One caught halfway through fading out is not muted yet, so with
    // a default of 0.8 and a present volume of 0.3 it rises from 0.3 without a jump.
    if (!mute && source.IsMuted()) {
        source.SetVolume(0);
        source.SetMuted(false);
    }
    // The mute is set when the fade ends; set earlier, it would cut the fade-out short.
    _muteTween =
        TweenProperty<&AudioSource::Volume, &AudioSource::SetVolume>(_audioSource, mute ? 0 : _defaultVolume, duration)
            .OnComplete({this, [this, mute] { Source().SetMuted(mute); }});
}

void GameAudioSource::OnCreated() {
    // Read before Actualize, which may replace it with the custom volume from the shared settings.
    _defaultVolume = Source().Volume();
    Actualize();
    GlobalEventManager::Subscribe(*this);
}

void GameAudioSource::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
    _muteTween.Kill();
}

// Its owner may use it before it has been created.
AudioSource& GameAudioSource::Source() {
    if (!_audioSource)
        _audioSource = GetComponent<AudioSource>();
    return *_audioSource;
}

// Tools show scenes with no player.
bool GameAudioSource::IsAllowed() const {
    if (!GameSession::HasPlayerProgress())
        return false;
    const session::SettingsState& settings = GameSession::GetPlayerProgress().SettingsState;
    // Every type but Music follows the sound setting.
    return _soundType == SoundType::Music ? settings.Music : settings.Sound;
}

void GameAudioSource::Actualize() {
    AudioSource& source = Source();
    source.SetEnabled(IsAllowed());
    if (!_sharedSettings)
        return;
    const GameAudioSourceSettings& settings = *_sharedSettings;
    if (settings.UseCustomVolume()) {
        // Also becomes the level that later fades return to.
        _defaultVolume = settings.Volume();
        source.SetVolume(_defaultVolume);
    }
    source.SetSpread(settings.Spread());
    source.SetSpatialBlend(settings.SpatialBlend());
    // The function keeps a reference and reads the curve whenever it is called, so the shared
    // settings have to outlive its use by the source.
    source.SetRolloff([&settings](float share) { return settings.CustomRolloffCurve().Evaluate(share); });
    source.SetDistances(settings.MinDistance(), settings.MaxDistance());
}

} // namespace ember::sound
