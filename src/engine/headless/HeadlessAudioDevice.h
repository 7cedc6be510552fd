#pragma once

#include "base/Handle.h"
#include "engine/audio/AudioDevice.h"

#include <vector>

namespace ember::inline engine {

// Makes no sound and synthesises nothing. Tests read from it what would be heard.
class HeadlessAudioDevice final : public AudioDevice {
public:
    struct Voice {
        VoiceId id;
        Handle<const AudioClip> clip;
        VoiceSettings settings;
    };

    // Oldest first.
    const std::vector<Voice>& Voices() const { return _voices; }

    void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void Adjust(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(bool) override {}

private:
    std::vector<Voice> _voices;
};

} // namespace ember::inline engine
