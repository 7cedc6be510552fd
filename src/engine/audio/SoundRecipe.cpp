/*
 * Checks a sound recipe before it is synthesised, and turns its written notes into times and
 * frequencies. Validate goes through the sound's own fields and then each layer's, and throws at
 * the first value out of range. ParseNotes serves both this check and the playing, so a misspelt
 * note already fails when the recipe is loaded.
 */
#include "engine/audio/SoundRecipe.h"

#include "base/Error.h"

#include <cmath>

namespace ember::inline engine {
namespace {

// Keeps attack, decay, bendSeconds and gustSeconds above zero, since the synthesizer divides by
// them.
constexpr float ShortestSeconds = 0.001f;
constexpr float LongestSeconds = 300;

void Require(std::string_view field, float value, float least, float most) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(value >= least && value <= most))
        throw InvalidDataError("{}: {} is not between {} and {}", field, value, least, most);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::string_view word = text.substr(0, text.find(separator));
        if (!word.empty())
            words.push_back(word);
        // The last word has no separator behind it, and removing more than the text holds would be
        // undefined.
        text.remove_prefix(std::min(text.size(), word.size() + 1));
    }
    return words;
}

// "A4", "F#3", "Bb2".
float NoteFrequency(std::string_view note) {
    // A letter's position is its number of semitones above C: D is 2 and A is 9. The blanks are
    // the black keys.
    constexpr std::string_view Octave = "C D EF G A B";
    const std::size_t degree = Octave.find(note.front());
    const int accidental = note.size() != 3 ? 0 : note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
    const int octave = note.back() - '0';
    if (degree == Octave.npos || note.size() != (accidental != 0 ? 3 : 2) || octave < 0 || octave > 8)
        throw InvalidDataError("notes: \"{}\" is no note", note);

    // "Bb2" gives 11 - 1 - 9 - 24 = -23, about 116.5 Hz.
    const int semitonesFromA4 = static_cast<int>(degree) + accidental - 9 + 12 * (octave - 4);
    return 440 * std::exp2(static_cast<float>(semitonesFromA4) / 12);
}

void ValidateLayer(const SoundLayer& layer, float length) {
    Require("frequency", layer.frequency, 10, 10000);
    Require("resonance", layer.resonance, 0.1f, 100);
    Require("gain", layer.gain, 0, 100);
    Require("attack", layer.attack, ShortestSeconds, LongestSeconds);
    Require("hold", layer.hold, 0, LongestSeconds);
    Require("decay", layer.decay, ShortestSeconds, LongestSeconds);
    Require("bend", layer.bend, -48, 48);
    Require("bendSeconds", layer.bendSeconds, ShortestSeconds, LongestSeconds);
    Require("flutter", layer.flutter, 0, 200);
    Require("gustGain", layer.gustGain, 0, 1);
    Require("gustPitch", layer.gustPitch, -48, 48);
    Require("gustSeconds", layer.gustSeconds, ShortestSeconds, LongestSeconds);
    Require("scatter", static_cast<float>(layer.scatter), 0, 10000);
    Require("varyPitch", layer.varyPitch, 0, 48);
    Require("varyGain", layer.varyGain, 0, 1);
    for (const Vec2& overtone : layer.overtones) {
        Require("overtones", overtone.x, 0.25f, 100);
        Require("overtones", overtone.y, 0, 100);
    }
    for (const float time : layer.times)
        Require("times", time, 0, length);
    // The step has no range of its own; one that puts a note outside the clip fails here.
    for (const SoundLayer::Note note : layer.ParseNotes())
        Require("notes", note.time, 0, length);
}

} // namespace

// Beats run on from row to row, "." is a rest and "+" joins notes on one beat. With a step of 0.1,
// "C4 . E4+G4" plays C4 at 0 and both others at 0.2, and the next row begins at 0.3.
std::vector<SoundLayer::Note> SoundLayer::ParseNotes() const {
    std::vector<Note> played;
    float beat = 0;
    for (const std::string& row : notes) {
        for (const std::string_view chord : Split(row, ' ')) {
            if (chord != ".") {
                for (const std::string_view note : Split(chord, '+'))
                    played.push_back({beat * step, NoteFrequency(note)});
            }
            ++beat;
        }
    }
    return played;
}

void SoundRecipe::Validate() const {
    Require("length", length, 0.01f, LongestSeconds);
    Require("peak", peak, 0, 1);
    Require("reverb", reverb, 0, 1);
    Require("reverbSeconds", reverbSeconds, 0.05f, 20);
    for (const SoundLayer& layer : layers)
        ValidateLayer(layer, length);
}

} // namespace ember::inline engine
