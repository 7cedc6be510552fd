#pragma once

#include <cstdint>

namespace ember::inline engine {

class AudioClip;

// One playing of one clip.
using VoiceId = uint64_t;

struct VoiceSettings {
    float gain = 1;
    float pan = 0; // from -1, left, to 1, right
    bool loop = false;

    bool operator==(const VoiceSettings&) const = default;
};

// Where sound comes out. A device decides nothing: an AudioSource times each of its voices and stops it when it has
// ended, so the game behaves the same with speakers and without.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Adjust(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Once a frame.
    virtual void Update() {}
};

} // namespace ember::inline engine
