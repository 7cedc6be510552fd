#pragma once

#include "city/simulation/CityTime.h"

namespace ember::city {

// What running a node or a process gives: still running, and for how long, or finished, and how.
struct NodeResult {
    BusyTime Time;
    bool Success = false;

    // With nothing to wait for, this is a finished success.
    static constexpr NodeResult Running(BusyTime time) { return {time.Busy ? time : BusyTime{}, true}; }
    static constexpr NodeResult Finished(bool success) { return {{}, success}; }

    constexpr bool IsRunning() const { return Time.Busy; }
    bool operator==(const NodeResult&) const = default;
};

} // namespace ember::city
