/*
 * Turns each play of a clip into a voice on the audio device and remembers its id, its end and the
 * settings last sent. Heard works out gain and pan when a voice starts. In OnLateUpdate the ended
 * voices are stopped first, and the others are worked out again from the current volume and
 * positions.
 */
#include "engine/audio/AudioSource.h"

#include "engine/FrameTime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace ember::inline engine {

void AudioSource::Play() {
    StopVoices([](const Voice& voice) { return !voice.isOneShot; });
    StartVoice(_clip, 1, false);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    StartVoice(clip, volumeScale, true);
}

void AudioSource::Stop() {
    StopVoices([](const Voice&) { return true; });
}

bool AudioSource::IsPlaying() const {
    // An ended voice stays in the list until the next OnLateUpdate, so the times decide and not
    // the list.
    return std::ranges::any_of(_voices, [](const Voice& voice) { return voice.endTime > Time().UnscaledNow(); });
}

void AudioSource::SetDistances(float min, float max) {
    _minDistance = min;
    _maxDistance = max;
}

void AudioSource::OnEnable() {
    if (_playOnEnable)
        Play();
}

void AudioSource::OnLateUpdate() {
    StopVoices([](const Voice& voice) { return voice.endTime <= Time().UnscaledNow(); });
    for (Voice& voice : _voices) {
        const VoiceSettings settings = Heard(voice.volumeScale, voice.settings.loop);
        // Stores the new settings and compares the old ones in one step, so the device is told
        // only of changes.
        if (std::exchange(voice.settings, settings) != settings)
            Audio().Device().Adjust(voice.id, settings);
    }
}

void AudioSource::StartVoice(const AudioClip* clip, float volumeScale, bool isOneShot) {
    if (!clip || !IsActiveAndEnabled())
        return;
    const VoiceSettings settings = Heard(volumeScale, _loop && !isOneShot);
    _voices.push_back({.id = Audio().StartVoice(*clip, settings),
                       .endTime = Time().UnscaledNow() + (settings.loop ? Unlimited : clip->Length()),
                       .volumeScale = volumeScale,
                       .isOneShot = isOneShot,
                       .settings = settings});
}

void AudioSource::StopVoices(bool (*condition)(const Voice&)) {
    for (const Voice& voice : _voices) {
        if (condition(voice))
            Audio().Device().Stop(voice.id);
    }
    std::erase_if(_voices, condition);
}

// With volume 0.5, full blend, distances 1 and 50 and the listener 25.5 away, carry is 0.5 and the
// gain 0.25. A blend of 0.5 would give 0.375.
VoiceSettings AudioSource::Heard(float volumeScale, bool loop) const {
    VoiceSettings settings{.gain = _muted ? 0 : _volume * volumeScale, .loop = loop};
    if (_spatialBlend <= 0)
        return settings;

    // Stays 0 without a listener, so a fully placed source is silent and a blend of 0.5 halves the
    // gain.
    float carry = 0;
    if (const AudioListener* listener = Audio().Listener()) {
        const Vec3 offset = Owner().Position() - listener->Owner().Position();
        const float distance = glm::length(offset);
        carry = _rolloff ? _rolloff(Clamp01(distance / _maxDistance))
                         : 1 - InverseLerp(_minDistance, _maxDistance, distance);
        // An object straight to the right gives 1, one ahead or behind gives 0. A spread of 90
        // then halves the pan.
        const float side = glm::dot(Normalized(offset), listener->Owner().Right());
        settings.pan = side * Clamp01(_spatialBlend) * Clamp01(1 - _spread / 180);
    }
    settings.gain *= Lerp(1.f, Clamp01(carry), _spatialBlend);
    return settings;
}

} // namespace ember::inline engine
