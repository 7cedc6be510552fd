#include "engine/jobs/Job.h"

#include "base/Log.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace ember::inline engine {

void ParallelFor(size_t count, size_t batch, const std::function<void(size_t)>& body) {
    tbb::parallel_for(tbb::blocked_range<size_t>(0, count, std::max<size_t>(batch, 1)), [&](const auto& range) {
        for (size_t i = range.begin(); i < range.end(); ++i)
            body(i);
    });
}

namespace {

// Two worker threads for a frame's jobs, and a place for one that waits for them: the heroes' and citizens' shadows
// take as long on them as on all of the machine's. Never destroyed, so that a job that outlives the program's statics
// can still be waited for.
constexpr int FewThreads = 3;

tbb::task_arena& ArenaFor(Job::Threads threads) {
    static tbb::task_arena& few = *new tbb::task_arena(FewThreads, 1);
    static tbb::task_arena& all = *new tbb::task_arena();
    return threads == Job::Threads::Few ? few : all;
}

} // namespace

struct Job::State {
    explicit State(Threads threads) : arena(ArenaFor(threads)) {}

    void Start() {
        arena.execute([this] { group.run([this] { Run(); }); });
    }

    void Run() {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        for (State* follower : followers)
            follower->Start();
        followers.clear();
    }

    void Wait() {
        if (State* earlier = std::exchange(after, nullptr))
            earlier->Wait();
        arena.execute([this] { group.wait(); });
    }

    tbb::task_arena& arena;
    tbb::task_group group;
    std::function<void()> work;
    std::exception_ptr failure;
    State* after = nullptr;

    std::mutex mutex;
    bool done = true;
    std::vector<State*> followers;
};

Job::Job(Threads threads) : _state(std::make_unique<State>(threads)) {}

Job::~Job() {
    Log::Guarded([this] { Complete(); });
}

void Job::Schedule(std::function<void()> work, Job* after) {
    Complete();
    _state->work = std::move(work);
    _state->done = false;
    if (after) {
        const std::lock_guard lock(after->_state->mutex);
        if (!after->_state->done) {
            _state->after = after->_state.get();
            after->_state->followers.push_back(_state.get());
            return;
        }
    }
    _state->Start();
}

void Job::Complete() {
    _state->Wait();
    if (const std::exception_ptr failure = std::exchange(_state->failure, nullptr))
        std::rethrow_exception(failure);
}

} // namespace ember::inline engine
