#pragma once

#include "base/Numeric.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ember::session {

// A closed range of whole numbers, such as a window of time in seconds. Both ends are -1 until set.
class RangeData {
public:
    RangeData() = default;
    RangeData(int64_t from, int64_t to) : _from(from), _to(to) {}

    int64_t From() const { return _from; }
    int64_t To() const { return _to; }
    void SetFrom(int64_t from) { _from = from; }
    void SetTo(int64_t to) { _to = to; }
    void SetRange(int64_t from, int64_t to) { *this = {from, to}; }

    bool IsInRange(int64_t value) const { return _from <= value && value <= _to; }
    bool ContainsRange(const RangeData& other) const { return _from <= other._from && other._to <= _to; }

    // Only as exact as a float: for a present-day Unix time, to within two minutes.
    int64_t GetCenter() const { return SaturatingCast<int64_t>(static_cast<float>(WrappingAdd(_from, _to)) * 0.5f); }

    // Ranges that only touch do not intersect.
    bool IntersectWithRange(const RangeData& other) const { return other._from < _to && _from < other._to; }
    std::optional<RangeData> GetIntersectionWithRange(const RangeData& other) const {
        if (!IntersectWithRange(other))
            return std::nullopt;
        return RangeData(std::max(_from, other._from), std::min(_to, other._to));
    }

    bool operator==(const RangeData&) const = default;

private:
    int64_t _from = -1;
    int64_t _to = -1;
};

} // namespace ember::session
