#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace ember::inline engine {

class AudioListener;

// The engine's audio service: the device and the listeners. It is silent until it is given a device.
class AudioSystem {
public:
    AudioSystem();

    // Before anything plays. Null keeps the game silent.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() const { return *_device; }

    VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings);
    // Null when none is enabled.
    const AudioListener* Listener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

private:
    friend class AudioListener;

    std::unique_ptr<AudioDevice> _device;
    std::vector<const AudioListener*> _listeners;
    VoiceId _lastVoice = 0;
};

AudioSystem& Audio();

} // namespace ember::inline engine
