/*
 * Plays one sound on an engine source that it adds to the carrying object. Play and PlayFadeIn go
 * through PlayInternal, which awaits Prepare for the clip, calls Start and waits for the sound to
 * end. _state lets several callers share one load, and _plays numbers the starts so that a waiting
 * task can tell when its play has been replaced. Plays and fades both set the volume, so a new one
 * kills the tween still running.
 */
#include "sound/SoundSource.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "session/AssetHelper.h"
#include "sound/SoundManager.h"

namespace ember::sound {

SoundSource::SoundSource(SoundSettingsRuntime settings, SceneObject& carrier)
    : _audio(carrier.AddComponent<AudioSource>()), _settings(std::move(settings)), _ctsRoot(_audio->DestroyToken()) {
    _audio->SetPlayOnEnable(false);
    _audio->SetLoop(_settings.loop);
    _audio->SetVolume(_settings.volume);
}

bool SoundSource::IsPlaying() const {
    return _audio->IsPlaying();
}

void SoundSource::SetEnabled(bool enabled) {
    _audio->SetMuted(!enabled);
}

void SoundSource::Stop() {
    _audio->Stop();
}

Task<> SoundSource::Play() {
    KillTweens(_audio);
    _audio->SetVolume(_settings.volume);
    return PlayInternal();
}

void SoundSource::PlayUnawaited() {
    if (_state != State::Initialized)
        return Play().Forget();
    KillTweens(_audio);
    _audio->SetVolume(_settings.volume);
    Start();
}

Task<> SoundSource::PlayIfNot() {
    return IsPlaying() ? Task<>() : Play();
}

Task<> SoundSource::PlayFadeIn() {
    co_await Prepare();
    _audio->SetVolume(0);
    // Followed by PlayInternal and not Play, which would kill this fade and jump to full volume.
    FadeTo(_settings.volume);
    co_await PlayInternal();
}

Task<> SoundSource::PlayFadeOut() {
    // A play that waits for its clip would start after the stop.
    if (_state == State::Initializing)
        co_await Prepare();
    if (!IsPlaying())
        co_return;
    co_await FadeTo(0).Wait(_ctsRoot);
    // Play kills the fade and puts the volume back, say to 0.25, so a sound taken up again during
    // the wait is not stopped here.
    if (_audio->Volume() <= FloatEpsilon)
        Stop();
}

Task<float> SoundSource::GetDuration() {
    co_await Prepare();
    co_return _audio->Clip() ? _audio->Clip()->Length() : 0;
}

Task<> SoundSource::Prepare() {
    if (_state == State::Initializing) {
        co_await WaitUntil([this] { return _state == State::Initialized; }, _ctsRoot);
    } else if (_state == State::NotInitialized) {
        _state = State::Initializing;
        co_await LoadAudioClip();
        // Reached even when LoadAudioClip has caught an Error: waiting callers go on, GetDuration
        // gives 0, and no second load is tried.
        _state = State::Initialized;
    }
}

Task<> SoundSource::LoadAudioClip() {
    try {
        const AudioClip* clip = co_await session::AssetHelper::LoadAssetAsyncByRef(_settings.clipReference, _ctsRoot);
        _audio->SetClip(clip);
    } catch (const Error&) {
        Log::Exception();
        Log::Error("Can't load clip for: {}", Id());
    }
}

// A sound that starts over ends the task of its earlier play, which would otherwise wait for as long as anybody
// keeps playing it: a city's music taken up again by the next city before it has faded out.
Task<> SoundSource::PlayInternal() {
    co_await Prepare();
    const unsigned play = Start();
    // If play 3 of a music track is waiting and a new start raises _plays to 4, the wait for 3
    // ends. Overlapping one-shots share IsPlaying, so their tasks end when the last of them falls
    // silent.
    if (IsPlaying())
        co_await WaitWhile([this, play] { return IsPlaying() && (OneShot() || play == _plays); }, _ctsRoot);
}

unsigned SoundSource::Start() {
    const unsigned play = ++_plays;
    if (OneShot())
        _audio->PlayOneShot(_audio->Clip(), _settings.volume);
    else
        _audio->Play();
    return play;
}

Tween SoundSource::FadeTo(float volume) {
    KillTweens(_audio);
    return TweenProperty<&AudioSource::Volume, &AudioSource::SetVolume>(_audio, volume, SoundManager::FadeDuration);
}

} // namespace ember::sound
