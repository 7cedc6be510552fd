#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace ember::bench {

// Reports as "allocations" how many heap allocations, on any thread, one iteration makes. Declare it after the set-up
// and the warm-up, just before the loop.
class AllocationCounter {
public:
    enum Expectation { Any, None };

    // With None, a single allocation fails the benchmark and the program.
    explicit AllocationCounter(benchmark::State& state, Expectation expectation = Any);
    AllocationCounter(const AllocationCounter&) = delete;
    ~AllocationCounter();

    static bool HasAnyFailed();
    // Every allocation made so far, on any thread.
    static uint64_t Total();

private:
    benchmark::State& _state;
    Expectation _expectation;
    uint64_t _countAtStart;
};

} // namespace ember::bench
