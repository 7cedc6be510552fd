/*
 * Computes the samples of a sound from its recipe. Each layer is played in turn into one shared
 * mix, where every strike adds a tone or filtered noise shaped by an envelope. The mix may then
 * run past the clip's length, so reverb comes next, while there is still a tail to ring, and after
 * it the surplus is wrapped round to the start or cut off. Normalising is last because all the
 * earlier steps change the loudness. Random numbers come from fixed seeds, so a recipe gives the
 * same sound each time.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <span>

namespace ember::inline engine {
namespace {

// Stays below half the sample rate, where the filter's tangent would grow without bound and tones
// would fold back to lower pitches.
constexpr float HighestFrequency = 0.45f * SampleRate;
constexpr float NepersToSilence = 6.9f; // 60 dB.
constexpr float SeamSeconds = 0.25f;
constexpr float EdgeFadeSeconds = 0.02f;

// Pitch and loudness are worked out once for this many samples, and the loudness is ramped between.
constexpr std::size_t BlockSize = 24;

std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

float Seconds(std::size_t samples) {
    return static_cast<float>(samples) / SampleRate;
}

// From 0 to 1, so that a rise and a fall laid over each other keep the same power.
float Rise(float share) {
    return share >= 1 ? 1 : std::sin(std::max(share, 0.0f) * Pi / 2);
}

class Dice {
public:
    // The first number of this generator is only 48271 times the seed, so the small seeds used
    // here would all begin near the low end. Skipping some numbers spreads them.
    explicit Dice(unsigned seed) : _engine(seed) { _engine.discard(8); }

    float Between(float low, float high) {
        return low + (high - low) * static_cast<float>(_engine()) / static_cast<float>(std::minstd_rand::max());
    }

private:
    std::minstd_rand _engine;
};

// A state-variable filter, which stays stable while its frequency moves.
class Filter {
public:
    void Tune(float frequency, float resonance) {
        _slope = std::tan(Pi * std::min(frequency, HighestFrequency) / SampleRate);
        _damping = 1 / resonance;
        _scale = 1 / (1 + _slope * (_slope + _damping));
    }

    // _band and _low carry the filter's state from sample to sample, so samples must pass in
    // order. Multiplying the band by the damping gives the centre frequency a gain of 1 at any
    // resonance.
    float Pass(float input, bool bandOnly) {
        const float band = _scale * (_band + _slope * (input - _low));
        const float low = _low + _slope * band;
        _band = 2 * band - _band;
        _low = 2 * low - _low;
        return bandOnly ? band * _damping : low;
    }

private:
    float _slope = 0, _damping = 1, _scale = 1;
    float _band = 0, _low = 0;
};

// White noise through two equal filters in a row, which cut more steeply than one. The dice belong
// to the layer and are shared by its strikes, so each strike gets different noise.
class NoiseOscillator {
public:
    NoiseOscillator(const SoundLayer& layer, Dice& dice) : _layer(layer), _dice(dice) {}

    void Tune(float frequency) {
        for (Filter& filter : _filters)
            filter.Tune(frequency, _layer.resonance);
        // Makes up for what the filters take away, so that a narrow noise is about as loud as a wide one or a tone.
        _makeUp = std::sqrt(SampleRate * _layer.resonance / frequency / 2);
    }

    float Next() {
        float sample = _dice.Between(-1, 1) * _makeUp;
        for (Filter& filter : _filters)
            sample = filter.Pass(sample, _layer.wave == Waveform::Noise);
        return sample;
    }

private:
    const SoundLayer& _layer;
    Dice& _dice;
    std::array<Filter, 2> _filters;
    float _makeUp = 1;
};

// A sine as a point going round a circle, which costs four multiplications a sample.
class SineOscillator {
public:
    // Only the step changes, not the point, so the pitch can move in mid-sound without a jump in
    // the wave.
    void Tune(float frequency) {
        const double step = 2 * std::numbers::pi * frequency / SampleRate;
        _stepX = std::cos(step);
        _stepY = std::sin(step);
    }

    float Next() {
        // Both new coordinates need the old y. Returning it also makes the first sample 0.
        const double y = _y;
        _y = _x * _stepY + y * _stepX;
        _x = _x * _stepX - y * _stepY;
        return static_cast<float>(y);
    }

private:
    double _x = 1, _y = 0;
    double _stepX = 1, _stepY = 0;
};

struct Strike {
    float time;
    float frequency;
    float gain;
};

class LayerPlayer {
public:
    LayerPlayer(const SoundRecipe& recipe, const SoundLayer& layer, unsigned seed, std::vector<float>& mix)
        : _recipe(recipe), _layer(layer), _dice(seed), _mix(mix) {}

    void Play() {
        for (const Strike& strike : Strikes()) {
            if (_layer.wave != Waveform::Tone) {
                Sound(NoiseOscillator(_layer, _dice), strike, 1);
                continue;
            }
            Sound(SineOscillator(), strike, 1);
            // As in wood and metal, the higher an overtone, the sooner it dies.
            for (const Vec2& overtone : _layer.overtones) {
                const Strike partial{strike.time, strike.frequency * overtone.x, strike.gain * overtone.y};
                // Higher overtones would fold back as false tones. One at 4 times the frequency
                // gets a decayScale of 0.5 and so dies in half the time.
                if (partial.frequency < HighestFrequency)
                    Sound(SineOscillator(), partial, 1 / std::sqrt(overtone.x));
            }
        }
    }

private:
    std::vector<Strike> Strikes() {
        std::vector<Strike> strikes;
        for (const float time : _layer.times)
            strikes.push_back({time, _layer.frequency, 1});
        for (const SoundLayer::Note note : _layer.ParseNotes())
            strikes.push_back({note.time, note.frequency, 1});
        for (int i = 0; i < _layer.scatter; ++i)
            strikes.push_back({_dice.Between(0, _recipe.length), _layer.frequency, 1});
        if (strikes.empty())
            strikes.push_back({0, _layer.frequency, 1});

        // A varyPitch of 12 spreads strikes from half to twice the frequency. The dice are thrown
        // even when nothing varies, so turning variation on leaves the later random numbers as
        // they were.
        for (Strike& strike : strikes) {
            strike.frequency *= std::exp2(_dice.Between(-1, 1) * _layer.varyPitch / 12);
            strike.gain = _layer.gain * (1 - _dice.Between(0, _layer.varyGain));
        }
        return strikes;
    }

    // May reach past the end of the clip. A steady layer in a loop does so on purpose, by
    // SeamSeconds, to overlap its own start.
    float Duration(float decayScale) const {
        return _layer.steady ? _recipe.length + (_recipe.loop ? SeamSeconds : 0)
                             : _layer.attack + _layer.hold + _layer.decay * decayScale;
    }

    float Envelope(float age, float decayScale) const {
        // WrapAround lays the fading tail over the rising start. Halfway through the seam both are
        // at 0.707, whose squares add up to 1, so the power holds steady.
        if (_layer.steady && _recipe.loop)
            return Rise(age / SeamSeconds) * Rise((Duration(1) - age) / SeamSeconds);
        const float attack = Rise(age / _layer.attack);
        if (_layer.steady)
            return attack * attack * std::pow(Rise((_recipe.length - age) / _layer.decay), 2.0f);
        const float fall = std::max(0.0f, age - _layer.attack - _layer.hold) / (_layer.decay * decayScale);
        // At the end of the decay fall is 1 and the exponential about 0.001, low enough to stop
        // there.
        return attack * attack * std::exp(-NepersToSilence * fall);
    }

    // Wanders within -1 and 1. It repeats with the clip and is the same for all layers, which so swell together.
    float Gust(float time) const {
        if (_layer.gustGain == 0 && _layer.gustPitch == 0)
            return 0;
        const auto wave = [&](float speed, float phase) {
            // Only whole cycles make the gust meet itself at the loop. For a length of 10 and
            // gustSeconds of 5, the speeds 1, 0.43 and 2.3 give 2, 1 and 5 cycles.
            const float cycles = std::max(1.0f, std::round(speed * _recipe.length / _layer.gustSeconds));
            return std::sin(2 * Pi * cycles * time / _recipe.length + phase);
        };
        return 0.5f * wave(1, 0) + 0.3f * wave(0.43f, 4) + 0.2f * wave(2.3f, 2);
    }

    template <class Oscillator>
    void Sound(Oscillator oscillator, const Strike& strike, float decayScale) {
        const std::size_t first = Samples(strike.time);
        // Rounds up to whole blocks, so 100 samples take 5 blocks, or 120 samples. The mix must
        // grow to hold them before the spans below are taken.
        const std::size_t blocks = Samples(Duration(decayScale)) / BlockSize + 1;
        _mix.resize(std::max(_mix.size(), first + blocks * BlockSize));

        float gain = 0;
        for (std::size_t block = 0; block < blocks; ++block) {
            // The age at the block's end, because the gain ramps from the last target to this one.
            // Starting from 0, it brings the strike in without a click.
            const float age = Seconds((block + 1) * BlockSize);
            const float gust = Gust(strike.time + age);
            // The bend dies away towards the strike's own pitch: a bend of 12 is down to about 4.4
            // semitones after bendSeconds.
            const float semitones = _layer.bend * std::exp(-age / _layer.bendSeconds) + _layer.gustPitch * gust;
            oscillator.Tune(strike.frequency * std::exp2(semitones / 12));

            // Swings the loudness between 0.4 and 1.6, flutter times a second; a flutter of 0
            // leaves it at 1.
            const float flutter = 1 + 0.6f * std::sin(2 * Pi * _layer.flutter * age);
            const float target = strike.gain * Envelope(age, decayScale) * (1 + _layer.gustGain * gust) * flutter;
            const float ramp = (target - gain) / BlockSize;
            for (float& sample : std::span(_mix).subspan(first + block * BlockSize, BlockSize)) {
                sample += oscillator.Next() * gain;
                gain += ramp;
            }
        }
    }

    const SoundRecipe& _recipe;
    const SoundLayer& _layer;
    Dice _dice;
    std::vector<float>& _mix;
};

// Six dulled echoes that feed each other, and so thicken into a room.
void AddReverb(std::vector<float>& mix, float amount, float seconds) {
    // In samples, and all primes, so that the echoes seldom fall on the same moment.
    constexpr std::size_t Delays[] = {557, 739, 977, 1277, 1607, 2003};
    constexpr float Dulling = 0.55f;
    struct Echo {
        std::vector<float> line;
        float feedback;
        std::size_t position = 0;
        float output = 0;
    };

    std::vector<Echo> echoes;
    // Longer lines lose more on each pass, so that all of them fall by 60 dB in the same time.
    for (const std::size_t delay : Delays)
        echoes.push_back({std::vector<float>(delay), std::exp(-NepersToSilence * Seconds(delay) / seconds)});

    mix.resize(mix.size() + Samples(seconds));
    for (float& sample : mix) {
        float sum = 0;
        for (Echo& echo : echoes) {
            echo.output += Dulling * (echo.line[echo.position] * echo.feedback - echo.output);
            sum += echo.output;
        }
        const float mean = sum / std::size(Delays);
        for (Echo& echo : echoes) {
            // Taking away twice the mean mixes the lines without adding energy: outputs of 1 and
            // five zeros become 2/3 and five times -1/3, whose squares still add up to 1. It needs
            // the dry sample, so the echoes are added to that only afterwards.
            echo.line[echo.position] = sample + echo.output - 2 * mean;
            if (++echo.position == echo.line.size())
                echo.position = 0;
        }
        sample += amount * sum;
    }
}

// What rings past the end of a loop is heard at its start, so there is no seam to hide.
void WrapAround(std::vector<float>& mix, std::size_t length) {
    // The remainder lets a tail longer than the clip wrap round several times.
    for (std::size_t i = length; i < mix.size(); ++i)
        mix[i % length] += mix[i];
    mix.resize(length);
}

void CutOff(std::vector<float>& mix, std::size_t length) {
    mix.resize(length);
    // The last sample is multiplied by 0, so the cut makes no click.
    const std::size_t fade = std::min(length, Samples(EdgeFadeSeconds));
    for (std::size_t i = 0; i < fade; ++i)
        mix[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void Normalize(std::vector<float>& mix, float peak) {
    // Not zero, so that a silent mix is not divided by zero.
    float loudest = 1e-6f;
    for (const float sample : mix)
        loudest = std::max(loudest, std::abs(sample));
    for (float& sample : mix)
        sample *= peak / loudest;
}

} // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe) {
    recipe.Validate();

    std::vector<float> mix;
    unsigned seed = 0;
    // The seed is the layer's place in the list, so layers differ from each other, and moving one
    // changes its random numbers.
    for (const SoundLayer& layer : recipe.layers)
        LayerPlayer(recipe, layer, ++seed, mix).Play();
    if (recipe.reverb > 0)
        AddReverb(mix, recipe.reverb, recipe.reverbSeconds);
    (recipe.loop ? WrapAround : CutOff)(mix, Samples(recipe.length));
    Normalize(mix, recipe.peak);
    return mix;
}

} // namespace ember::inline engine
