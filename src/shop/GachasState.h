#pragma once

#include "base/Describe.h"

#include <string>

namespace ember::shop {

struct GachaClaimedEvent {
    std::string Id;
};

// How often one prize draw has been claimed, and when last.
class GachaState {
public:
    GachaState() = default;
    explicit GachaState(std::string id) : _id(std::move(id)) {}

    const std::string& ID() const { return _id; }
    int ClaimedTimes() const { return _claimedTimes; }
    // In Unix seconds; 0 before the first claim.
    int64_t LastClaimTime() const { return _lastClaimTime; }

    void ClaimByFree() { IncrementClaimCounter(); }
    void ClaimByGemsNow() { IncrementClaimCounter(); }

private:
    void IncrementClaimCounter();

    std::string _id;
    int64_t _lastClaimTime = 0;
    int _claimedTimes = 0;
    // These two are part of the file, but nothing sets them.
    int64_t _lastAdClaimTimestamp = 0;
    int _adViewCount = 0;
    DESCRIBE(GachaState, void, _id, _lastClaimTime, _claimedTimes, _lastAdClaimTimestamp, _adViewCount);
};

// The prize draws of one city, inside that city's record. Merely asking about a draw gives it an entry, which is saved
// and may move the others.
class GachasState {
public:
    GachaState& Get(std::string_view id) { return FindOrAdd(id); }
    const GachaState& Get(std::string_view id) const { return FindOrAdd(id); }

private:
    GachaState& FindOrAdd(std::string_view id) const;

    mutable std::vector<GachaState> _gachas;
    DESCRIBE(GachasState, void, _gachas);
};

} // namespace ember::shop
