#pragma once

#include "foundation/Random.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ember::inline foundation {

// A closed interval.
struct WeightRange {
    float Min = 0;
    float Max = 0;

    bool Contains(float value) const { return Min <= value && value <= Max; }
    std::string ToString() const;
};

// Draws over a seeded source. How many values each takes from the source is part of its behaviour.
namespace RandomUtils {

inline bool GetBoolRandom(IRandom& random, float chance) {
    return random.NextDouble() < chance;
}

// With min above max these log an error and give 0 without a draw.
float RandomFromRange(IRandom& random, float min, float max);
int RandomFromRange(IRandom& random, int min, int max);

// Draws once and returns the first of the adjoining ranges that holds the value. Throws if none does.
size_t PickRange(IRandom& random, std::span<const WeightRange> ranges);

// From (item, weight) pairs. Negative weights count as zero, and the last item stands in when all are zero.
// Fewer than two items take no draw.
template <class T>
T GetRandomWithWeight(IRandom& random, const std::vector<std::pair<T, float>>& variants) {
    if (variants.size() < 2)
        return variants.empty() ? T{} : variants.front().first;
    double total = 0;
    for (const auto& [item, weight] : variants)
        total += std::max(weight, 0.f);
    double rest = random.NextDouble() * static_cast<float>(total);
    for (const auto& [item, weight] : variants) {
        if (rest < std::max(weight, 0.f))
            return item;
        rest -= std::max(weight, 0.f);
    }
    return variants.back().first;
}

// From a map of item to weight. Always draws; a value on a boundary picks the earlier item.
template <class Map>
    requires requires { typename Map::mapped_type; }
typename Map::key_type GetRandomWithWeight(IRandom& random, const Map& pairs) {
    std::vector<WeightRange> ranges;
    float total = 0;
    for (const auto& [item, weight] : pairs) {
        ranges.push_back({total, total + weight});
        total += weight;
    }
    return std::next(pairs.begin(), PickRange(random, ranges))->first;
}

// A position below count. Throws when there is nothing to choose from.
size_t RandomIndex(IRandom& random, size_t count);

// One draw fewer than there are elements.
template <class List>
List& Shuffle(List& list, IRandom& random) {
    for (size_t count = std::size(list); count > 1; --count)
        std::iter_swap(std::begin(list) + RandomIndex(random, count), std::begin(list) + (count - 1));
    return list;
}

template <class List>
const auto& GetRandomElementFromList(IRandom& random, const List& list) {
    return list[RandomIndex(random, std::size(list))];
}

// For sequences without an index.
template <class Sequence>
auto RandomElementUsing(const Sequence& sequence, IRandom& random) {
    return *std::next(std::begin(sequence), RandomIndex(random, std::ranges::distance(sequence)));
}

template <class List, class T>
std::vector<int> GetIndexesOf(const List& list, const T& value) {
    std::vector<int> indexes;
    for (int i = 0; i < std::ssize(list); ++i)
        if (list[i] == value)
            indexes.push_back(i);
    return indexes;
}

} // namespace RandomUtils

} // namespace ember::inline foundation
