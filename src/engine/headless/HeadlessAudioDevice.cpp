/*
 * Keeps a list of the voices that would be sounding: a started voice is appended, adjusted in
 * place and erased when stopped, and an id that is not listed changes nothing.
 */
#include "engine/headless/HeadlessAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace ember::inline engine {

void HeadlessAudioDevice::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
    _voices.push_back({voice, &clip, settings});
}

void HeadlessAudioDevice::Adjust(VoiceId voice, const VoiceSettings& settings) {
    for (Voice& playing : _voices) {
        if (playing.id == voice)
            playing.settings = settings;
    }
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    std::erase_if(_voices, [&](const Voice& playing) { return playing.id == voice; });
}

} // namespace ember::inline engine
