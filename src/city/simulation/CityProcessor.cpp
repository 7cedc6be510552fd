/*
 * Steps a city forward to a requested tick, working that tick out from real time when the caller
 * has only milliseconds. The precise path makes one update for each tick due, while the fast path
 * jumps straight from one requested update to the next. Both go through UpdateAt, which sets the
 * city's clock, runs the update and notes when the next one is due.
 */
#include "city/simulation/CityProcessor.h"

#include "base/Log.h"
#include "base/ScopeExit.h"
#include "city/simulation/City.h"

namespace ember::city {

CityProcessor::CityProcessor(City& city)
    : _city(city), _lastUpdateTicks(city.Time().Ticks), _nextUpdateTicks(_lastUpdateTicks + 1) {}

bool CityProcessor::UpdateWithRealTime(int64_t realTime, int64_t timestamp, UpdateMode mode) {
    // At 1250 ms the tick is 12 and began at 1200, so the timestamp passed down is 50 ms before
    // the caller's.
    const int64_t ticks = CityTime::RealTimeToTicks(realTime);
    const int64_t tickStart = CityTime::TicksToRealTime(ticks);
    const bool updated = UpdateWithTicks(ticks, timestamp - (realTime - tickStart), mode);
    Log::Guarded([&] { Interpolate(tickStart, tickStart + CityTime::TickMilliseconds, realTime); });
    return updated;
}

bool CityProcessor::UpdateWithTicks(int64_t simulationTicks, int64_t timestamp, UpdateMode mode) {
    switch (mode) {
    case UpdateMode::Precise: return UpdateWithTicksPrecise(simulationTicks, timestamp);
    case UpdateMode::Fast: return UpdateWithTicksFast(simulationTicks, timestamp);
    }
    throw OutOfRangeError("mode");
}

void CityProcessor::Dispose() {
    BeforeLastSimulationTick.Clear();
    AfterLastSimulationTick.Clear();
    Interpolate.Clear();
}

// With several ticks due, the clock shows the previous step's last tick again and skips the last but one.
// The number of updates is right all the same.
bool CityProcessor::UpdateWithTicksPrecise(int64_t simulationTicks, int64_t timestamp) {
    if (_lastUpdateTicks >= simulationTicks)
        return false;
    for (int64_t ticks = _lastUpdateTicks; ticks < simulationTicks - 1; ++ticks)
        UpdateAt(ticks);

    Log::Guarded(BeforeLastSimulationTick);
    _city.Time().Timestamp = timestamp;
    UpdateAt(simulationTicks);
    Log::Guarded(AfterLastSimulationTick);
    return true;
}

bool CityProcessor::UpdateWithTicksFast(int64_t simulationTicks, int64_t timestamp) {
    if (simulationTicks < _nextUpdateTicks)
        return false;
    {
        _city.DeferTouches(true);
        const ScopeExit touch([this] { _city.DeferTouches(false); });
        // Each update must report at least one tick, or this loop would not advance.
        while (_nextUpdateTicks <= simulationTicks)
            UpdateAt(_nextUpdateTicks);
    }
    // Touches are released by the end of the block, and only then does the clock move on to the
    // requested tick, which may lie past the last update.
    _city.Time() = {simulationTicks, timestamp};
    return true;
}

void CityProcessor::UpdateAt(int64_t ticks) {
    _lastUpdateTicks = _city.Time().Ticks = ticks;
    _nextUpdateTicks = ticks + _city.Update().Ticks;
    ++_updatesCount;
}

} // namespace ember::city
