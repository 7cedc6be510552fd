/*
 * Plays synthesised clips through OpenAL, with one source per voice and one buffer per clip,
 * shared by all the voices that play it. Starting a voice begins the clip's synthesis if it is
 * new, and the voice waits until the samples are there. Update must be called regularly, as it is
 * what starts the voices still waiting. Buffers are kept until the device is destroyed, so a clip
 * is synthesised once.
 */
#include "engine/desktop/OpenAlDevice.h"

#include "base/Handle.h"
#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <future>
#include <unordered_map>

namespace ember::inline engine {
namespace {

// A shorter clip is synthesised on the spot. A longer one would stall the frame, so it starts a moment late instead.
constexpr float LongClipSeconds = 1.5f;

class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
        alcMakeContextCurrent(context);
        // Turns off attenuation by distance, so that a source's position gives its direction and
        // gain alone its loudness.
        alDistanceModel(AL_NONE);
    }

    ~OpenAlDevice() override {
        // Sources go first, because OpenAL refuses to delete a buffer that is still attached to
        // one. The context is released before it is destroyed, and the device closes last.
        for (const auto& [id, voice] : _voices)
            alDeleteSources(1, &voice.source);
        for (const auto& [clip, buffer] : _buffers)
            alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    void Start(VoiceId id, const AudioClip& clip, const VoiceSettings& settings) override {
        ALuint source = 0;
        alGenSources(1, &source);
        if (source == 0) {
            Log::Warning("Too many sounds at once: one is dropped");
            return;
        }
        // The pointer to the buffer stays good as the map grows, since unordered_map does not move
        // its elements and none are erased. The settings are applied before playing so that the
        // first samples already have their gain and pan.
        Voice& voice = _voices[id] = {.source = source, .awaited = &BufferOf(clip)};
        Adjust(id, settings);
        PlayIfReady(voice);
    }

    void Adjust(VoiceId id, const VoiceSettings& settings) override {
        const auto voice = _voices.find(id);
        if (voice == _voices.end())
            return;
        const ALuint source = voice->second.source;
        alSourcef(source, AL_GAIN, settings.gain);
        alSourcei(source, AL_LOOPING, settings.loop);
        // Stereo speakers stand 30 degrees to either side.
        const float angle = 30 * DegreesToRadians * settings.pan;
        // The listener looks along -z, so a pan of 1 gives about (0.5, 0, -0.87), to the right at
        // distance 1, and 0 gives straight ahead.
        alSource3f(source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
    }

    void Stop(VoiceId id) override {
        // The extracted node is empty for an unknown id, which makes stopping a dropped voice
        // harmless.
        if (const auto voice = _voices.extract(id))
            alDeleteSources(1, &voice.mapped().source);
    }

    void SetPaused(bool paused) override { (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(_device); }

    void Update() override {
        for (auto& [id, voice] : _voices)
            PlayIfReady(voice);
    }

private:
    struct Buffer {
        ALuint name = 0;
        std::future<std::vector<float>> samples; // until they are uploaded
    };

    // A non-null awaited means that the source has not been started yet.
    struct Voice {
        ALuint source = 0;
        Buffer* awaited = nullptr;
    };

    Buffer& BufferOf(const AudioClip& clip) {
        const auto [entry, isNew] = _buffers.try_emplace(&clip);
        if (isNew) {
            const auto policy = clip.Length() > LongClipSeconds ? std::launch::async : std::launch::deferred;
            entry->second.samples = std::async(policy, Synthesize, clip.Recipe());
            alGenBuffers(1, &entry->second.name);
        }
        return entry->second;
    }

    // Returns whether the buffer holds its samples. Taking the result makes the future invalid,
    // which then marks the buffer as uploaded. A deferred future reports deferred and not timeout,
    // so a short clip is synthesised inside get(), on the calling thread, while a long one is left
    // alone until its thread is done.
    static bool TryUpload(Buffer& buffer) {
        if (!buffer.samples.valid())
            return true;
        if (buffer.samples.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            return false;
        const std::vector<float> samples = buffer.samples.get();
        const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(float));
        alBufferData(buffer.name, AL_FORMAT_MONO_FLOAT32, samples.data(), bytes, SampleRate);
        return true;
    }

    static void PlayIfReady(Voice& voice) {
        if (!voice.awaited || !TryUpload(*voice.awaited))
            return;
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.awaited->name));
        alSourcePlay(voice.source);
        voice.awaited = nullptr;
    }

    ALCdevice* _device;
    ALCcontext* _context;
    std::unordered_map<Handle<const AudioClip>, Buffer> _buffers;
    std::unordered_map<VoiceId, Voice> _voices;
};

} // namespace

std::unique_ptr<AudioDevice> CreateOpenAlDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(device, context);
}

} // namespace ember::inline engine
