/*
 * Adds up time over repeated starts and stops, on a steady clock that changes to the system time
 * do not move.
 */
#include "foundation/Scopes.h"

#include <chrono>

namespace ember::inline foundation {
namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Stopwatch::Start() {
    // Starting a running watch keeps its first start time.
    if (!std::exchange(_isRunning, true))
        _startedAt = Now();
}

void Stopwatch::Stop() {
    // Must come before the flag is cleared, or the current run would not be counted.
    _earlierSeconds = ElapsedSeconds();
    _isRunning = false;
}

double Stopwatch::ElapsedSeconds() const {
    return _earlierSeconds + (_isRunning ? Now() - _startedAt : 0);
}

} // namespace ember::inline foundation
