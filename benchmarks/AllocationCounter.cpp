/*
 * Counts heap allocations in one process-wide atomic, fed by the sanitizer's malloc hook when that
 * is built in and by the replaced global operator new otherwise. A counter object notes the total
 * when constructed and reports the difference when destroyed, so its scope decides what is
 * measured.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocationCount = 0;
// Never reset, so one failure holds until the program ends.
bool anyFailed = false;

} // namespace

#if __has_feature(address_sanitizer)

// The sanitizer owns operator new, and calls this for every allocation.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
}

#else

// The array and non-throwing forms call these, and the standard operator delete frees with free.
void* operator new(size_t size, std::align_val_t alignment) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    void* memory = nullptr;
    // posix_memalign takes only multiples of a pointer's size, so an alignment of 4 is raised to 8
    // on a 64-bit platform; a size of zero becomes one so that success yields a real block.
    if (posix_memalign(&memory, std::max(static_cast<size_t>(alignment), sizeof memory), std::max<size_t>(size, 1)) !=
        0)
        throw std::bad_alloc();
    return memory;
}

void* operator new(size_t size) {
    return operator new(size, std::align_val_t{alignof(std::max_align_t)});
}

#endif

namespace ember::bench {

AllocationCounter::AllocationCounter(benchmark::State& state, Expectation expectation)
    : _state(state), _expectation(expectation), _countAtStart(allocationCount) {}

AllocationCounter::~AllocationCounter() {
    const uint64_t count = allocationCount - _countAtStart;
    _state.counters["allocations"] = {static_cast<double>(count), benchmark::Counter::kAvgIterations};
    if (_expectation == None && count > 0) {
        _state.SkipWithError("This must not allocate.");
        anyFailed = true;
    }
}

bool AllocationCounter::HasAnyFailed() {
    return anyFailed;
}

uint64_t AllocationCounter::Total() {
    return allocationCount.load(std::memory_order_relaxed);
}

} // namespace ember::bench
