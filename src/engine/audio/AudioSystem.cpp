/*
 * Numbers the voices and holds the device, a HeadlessAudioDevice until SetDevice brings another.
 * Listeners join the back of a list when enabled, so disabling the last one hands the hearing back
 * to the one before it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/headless/HeadlessAudioDevice.h"

namespace ember::inline engine {

AudioSystem& Audio() {
    return Engine::Service<AudioSystem>();
}

AudioSystem::AudioSystem() : _device(std::make_unique<HeadlessAudioDevice>()) {}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (device)
        _device = std::move(device);
}

VoiceId AudioSystem::StartVoice(const AudioClip& clip, const VoiceSettings& settings) {
    _device->Start(++_lastVoice, clip, settings);
    return _lastVoice;
}

void AudioListener::OnEnable() {
    Audio()._listeners.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Audio()._listeners, this);
}

} // namespace ember::inline engine
