#pragma once

#include "base/Describe.h"

#include <algorithm>
#include <cstdint>

namespace ember::city {

// The city's only source of randomness, saved with it. The order of draws is behaviour: one more draw anywhere changes
// every later one. A draw from an empty range does not step the generator.
class CityRandom {
public:
    void SetSeed(int32_t seed) {
        _x = static_cast<uint32_t>(seed);
        _y = _x * SeedMultiplier + 1;
        _z = _y * SeedMultiplier + 1;
        _w = _z * SeedMultiplier + 1;
    }

    uint32_t NextUInt() {
        uint32_t mixed = _x ^ (_x << 11);
        mixed ^= mixed >> 8;
        _x = _y;
        _y = _z;
        _z = _w;
        return _w = mixed ^ _w ^ (_w >> 19);
    }
    uint32_t NextUInt(uint32_t max) { return NextUInt(0, max); }
    uint32_t NextUInt(uint32_t min, uint32_t max) { return static_cast<uint32_t>(Between(min, max)); }

    int32_t NextInt() { return static_cast<int32_t>(NextUInt()); }
    int32_t NextInt(int32_t max) { return static_cast<int32_t>(Between(0, max < 0 ? -int64_t{max} : max)); }
    int32_t NextInt(int32_t min, int32_t max) { return static_cast<int32_t>(Between(min, max)); }

    // From -1 to 1, not from 0.
    double NextDouble() { return NextInt() / static_cast<double>(INT32_MAX); }

    // One of the elements that pass the test, with one draw; null, and no draw, when none does.
    template <class Range, class Test>
    auto* Pick(const Range& elements, Test test) {
        int32_t skip = NextInt(static_cast<int32_t>(std::ranges::count_if(elements, test)));
        const auto found = std::ranges::find_if(elements, [&](const auto& item) { return test(item) && skip-- == 0; });
        return found == elements.end() ? nullptr : &*found;
    }

    bool operator==(const CityRandom&) const = default;

private:
    static constexpr uint32_t SeedMultiplier = 1812433253;

    // From `from` towards `to`, never reaching it.
    int64_t Between(int64_t from, int64_t to) {
        if (from == to)
            return to;
        return to > from ? from + NextUInt() % (to - from) : from - NextUInt() % (from - to);
    }

    uint32_t _x = 0;
    uint32_t _y = 0;
    uint32_t _z = 0;
    uint32_t _w = 0;
    DESCRIBE(CityRandom, void, OmitZeros, _x, _y, _z, _w);
};

} // namespace ember::city
