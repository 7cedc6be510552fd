/*
 * Turns draws from an IRandom into numbers within bounds, weighted picks and indexes. The integer
 * range rounds down what the float one draws, so a reversed range is logged there and gives 0 for
 * both.
 */
#include "foundation/RandomUtils.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Numeric.h"

#include <cmath>

namespace ember::inline foundation {

std::string WeightRange::ToString() const {
    return Format("  [{0}:{1}]  ", Min, Max);
}

float RandomUtils::RandomFromRange(IRandom& random, float min, float max) {
    if (min > max) {
        Log::Error("Random From Range: invalid arguments: min > max! Max: {} Min: {}", max, min);
        return 0;
    }
    return static_cast<float>(random.NextDouble() * (max - min) + min);
}

int RandomUtils::RandomFromRange(IRandom& random, int min, int max) {
    // Floor, unlike a plain cast, takes -0.5 to -1, so the step below zero is as wide as the
    // others.
    return SaturatingCast<int>(std::floor(RandomFromRange(random, static_cast<float>(min), static_cast<float>(max))));
}

size_t RandomUtils::PickRange(IRandom& random, std::span<const WeightRange> ranges) {
    // The last Max stands for the total, so ranges must run upwards from 0. With [0:1] and [1:4],
    // a draw of 0.25 gives 1, which both hold, and index 0 wins.
    const float value = (ranges.empty() ? 0 : ranges.back().Max) * static_cast<float>(random.NextDouble());
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].Contains(value))
            return i;

    std::string pairs;
    for (const WeightRange& range : ranges)
        pairs += range.ToString();
    throw Error("Can't get random with weight: {} Pairs: {}", value, pairs);
}

size_t RandomUtils::RandomIndex(IRandom& random, size_t count) {
    if (count == 0)
        throw InvalidOperationError("Collection is empty.");
    // A source may return its upper bound.
    return std::min<size_t>(random.NextRange(0, static_cast<int>(count)), count - 1);
}

} // namespace ember::inline foundation
