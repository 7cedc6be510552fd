#pragma once

#include <atomic>
#include <cstdint>

namespace ember::inline base {

// Where the time comes from. The game gets the machine's clock, and tests one that they move by hand.
class Clock {
public:
    virtual ~Clock() = default;

    // The calendar time, in milliseconds since the Unix epoch. The player can set it back.
    virtual int64_t UtcMilliseconds() const = 0;
    // Seconds since some fixed moment. It never goes back, and keeps counting while the machine sleeps.
    virtual double ElapsedSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t UtcMilliseconds() const override;
    double ElapsedSeconds() const override;
};

class ManualClock final : public Clock {
public:
    // Noon on 1 January 2026.
    static constexpr int64_t DefaultStart = 1'767'268'800'000;

    explicit ManualClock(int64_t utcMilliseconds = DefaultStart) : _utcAtStart(utcMilliseconds) {}

    int64_t UtcMilliseconds() const override { return _utcAtStart + _nanoseconds / 1'000'000; }
    double ElapsedSeconds() const override { return static_cast<double>(_nanoseconds) / 1e9; }

    void Advance(double seconds);
    // Sets the calendar as a player could, leaving the elapsed time alone.
    void SetUtcMilliseconds(int64_t milliseconds) { _utcAtStart += milliseconds - UtcMilliseconds(); }

private:
    std::atomic<int64_t> _utcAtStart;
    std::atomic<int64_t> _nanoseconds = 0;
};

} // namespace ember::inline base
