#pragma once

#include "base/Describe.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace ember::inline engine {

enum class Waveform {
    Tone,   // A sine and its overtones.
    Noise,  // Noise around the frequency.
    Rumble, // Noise below the frequency.
};
DESCRIBE_ENUM(Waveform, Tone, Noise, Rumble);

// One instrument of a sound, and when it is struck. docs/sound.md explains the fields.
struct SoundLayer {
    Waveform wave = Waveform::Tone;
    float frequency = 440;
    std::vector<Vec2> overtones;
    float resonance = 0.7f;
    float gain = 1;

    float attack = 0.003f;
    float hold = 0;
    float decay = 0.2f;
    bool steady = false;

    float bend = 0;
    float bendSeconds = 0.03f;
    float flutter = 0;
    float gustGain = 0;
    float gustPitch = 0;
    float gustSeconds = 5;

    std::vector<float> times;
    std::vector<std::string> notes;
    float step = 0.1f;
    int scatter = 0;
    float varyPitch = 0;
    float varyGain = 0;

    DESCRIBE(SoundLayer, void, wave, frequency, overtones, resonance, gain, attack, hold, decay, steady, bend,
             bendSeconds, flutter, gustGain, gustPitch, gustSeconds, times, notes, step, scatter, varyPitch, varyGain);

    struct Note {
        float time;
        float frequency;
    };

    // Throws for a word that is no note.
    std::vector<Note> ParseNotes() const;
};

struct SoundRecipe {
    float length = 1;
    bool loop = false;
    float peak = 0.5f;
    float reverb = 0;
    float reverbSeconds = 1;
    std::vector<SoundLayer> layers;

    DESCRIBE(SoundRecipe, void, length, loop, peak, reverb, reverbSeconds, layers);

    // Throws, naming the field, for a value that cannot be synthesised.
    void Validate() const;
    void OnAfterLoad() const { Validate(); }
};

} // namespace ember::inline engine
