/*
 * Implements two seeded generators and the engine-wide one that the free functions draw from.
 * PlatformRandom steps its state by a constant and scrambles the sum, while HashRandom's state is
 * its own last hash. In both, a range is a single draw scaled to the span, so it moves the
 * sequence and the count by one.
 */
#include "foundation/Random.h"

#include "base/Clock.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Numeric.h"
#include "engine/Engine.h"

#include <cmath>
#include <limits>

namespace ember::inline foundation {

void PlatformRandom::Reset() {
    _state = _seed;
    _cycle = 0;
}

// SplitMix64: neighbouring seeds, which the game often uses, give unrelated sequences.
uint64_t PlatformRandom::NextBits() {
    ++_cycle;
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

double PlatformRandom::NextDouble() {
    // The top 53 bits, as many as a double holds exactly, over 2^53: the result can be 0 but never
    // 1.
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

int PlatformRandom::NextRange(int min, int max) {
    if (min > max)
        throw ArgumentError("Random range {} to {}: min is above max", min, max);
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    // Scales the high 32 bits by the span: for 0 to 10, a draw of 2^31 gives 5. Equal ends give
    // min, and still use up a draw.
    return static_cast<int>(min + static_cast<int64_t>(((NextBits() >> 32) * span) >> 32));
}

float PlatformRandom::NextRange(float min, float max) {
    if (min > max) {
        Log::Error("Random range float min > max");
        // Returns before drawing, so the sequence does not move.
        return max;
    }
    return std::abs(max - min) * static_cast<float>(NextDouble()) + min;
}

uint32_t JenkinsHash::HashBytes(int length, uint32_t value) {
    uint32_t hash = 0;
    // With a value of 0 every step leaves the hash at 0.
    for (int i = 0; i < length; ++i) {
        hash += value;
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    return hash + (hash << 15);
}

double HashRandom::NextDouble() {
    ++_cycle;
    _next = JenkinsHash::Hash(_next);
    return static_cast<double>(_next) / std::numeric_limits<uint32_t>::max();
}

int HashRandom::NextRange(int min, int max) {
    const auto span = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    return SaturatingCast<int>(NextDouble() * span + min);
}

float HashRandom::NextRange(float min, float max) {
    return static_cast<float>(NextDouble() * (max - min) + min);
}

PlatformRandom& Random::Generator() {
    struct Global {
        // The cast keeps only the low 32 bits of the clock.
        PlatformRandom generator{static_cast<int32_t>(Engine::Current().GetClock().UtcMilliseconds())};
    };
    return Engine::Service<Global>().generator;
}

float Random::Value() {
    return static_cast<float>(Generator().NextDouble());
}

int Random::Range(int min, int max) {
    return Generator().NextRange(min, max);
}

float Random::Range(float from, float to) {
    // Scales Value itself because NextRange does not take its ends in reverse: 5 to 2 counts down
    // from 5.
    return from + (to - from) * Value();
}

} // namespace ember::inline foundation
