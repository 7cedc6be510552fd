#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Work on other threads. It must leave handles, delegates and the engine alone.
namespace ember::inline engine {

// Calls `body` for every index below `count`, `batch` or more to a thread, and returns when all are done.
void ParallelFor(size_t count, size_t batch, const std::function<void(size_t)>& body);

// Work that runs beside the frame. One `Job` is scheduled again and again, and waits for its work when it goes.
class Job {
public:
    // The threads that a job's work may run on, and spread over with ParallelFor. A frame's jobs are small, and each
    // worker thread that new work wakes looks for more for a while before it sleeps again, so by default they keep to
    // a few; loading spreads over all of them.
    enum class Threads : std::uint8_t { Few, All };

    explicit Job(Threads threads = Threads::Few);
    Job(const Job&) = delete;
    ~Job();

    // Completes the earlier work first. `after` must outlive this run, which begins when that job's work is done.
    void Schedule(std::function<void()> work, Job* after = nullptr);
    // Waits, and throws what the work threw.
    void Complete();

private:
    struct State;

    std::unique_ptr<State> _state;
};

} // namespace ember::inline engine
