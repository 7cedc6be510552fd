#pragma once

#include "base/Event.h"

#include <cstdint>

namespace ember::city {

class City;

// The two modes are each repeatable, but do not give the same city as one another.
enum class UpdateMode {
    Precise, // one update for every tick: normal play
    Fast,    // only the updates that some part of the city has asked for: catching up
};

// Turns elapsed real time into updates of one city. What its listeners throw is logged, and the step goes on.
class CityProcessor {
public:
    explicit CityProcessor(City& city);

    // Round the last tick of a precise step, so that view models can sample the city on either side of it.
    Event<> BeforeLastSimulationTick;
    Event<> AfterLastSimulationTick;
    // After every UpdateWithRealTime: the start and end of the current tick, and the time, in real milliseconds.
    Event<int64_t, int64_t, int64_t> Interpolate;

    // realTime is in milliseconds since the city's tick 0, and timestamp is the wall clock now. True if anything ran.
    bool UpdateWithRealTime(int64_t realTime, int64_t timestamp, UpdateMode mode);
    bool UpdateWithTicks(int64_t simulationTicks, int64_t timestamp, UpdateMode mode);

    int64_t UpdatesCount() const { return _updatesCount; }

    // Drops every listener.
    void Dispose();

private:
    bool UpdateWithTicksPrecise(int64_t simulationTicks, int64_t timestamp);
    bool UpdateWithTicksFast(int64_t simulationTicks, int64_t timestamp);
    void UpdateAt(int64_t ticks);

    City& _city;
    int64_t _lastUpdateTicks;
    int64_t _nextUpdateTicks;
    int64_t _updatesCount = 0;
};

} // namespace ember::city
