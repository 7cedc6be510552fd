/*
 * Records play sessions in a JSON file and reports their start, end and progress to analytics.
 * Construction loads the history, closes a session left open, opens a new one and starts two
 * repeating pulses; pauses and returns then update that session or replace it. Saves run either
 * directly or on a worker, and both go through StateFile with a rising version number that settles
 * which state is newer.
 */
#include "services/sessions/SessionTrackerManager.h"

#include "base/Files.h"
#include "base/Log.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/Waits.h"
#include "engine/Workers.h"
#include "foundation/FileStorageUtils.h"
#include "foundation/TimeHelper.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/GameLoopHelper.h"
#include "json/JsonHelper.h"

#include <algorithm>
#include <mutex>

namespace ember::services {
namespace {

constexpr int64_t DaysToStore = 28;
// Serves both as the wait between pulses and as the time credited by each, so the two cannot drift
// apart.
constexpr int PulseSeconds = 15;

void LogFailure(std::string_view what) {
    Log::Error("{}", what);
    Log::Exception();
}

} // namespace

// Two threads write it: one at a time, and never an older state over a newer.
class SessionTrackerManager::StateFile {
public:
    const std::string path = Engine::Current().DataFolder() + "/session_tracker_state.json";

    void Write(const SessionTrackerState& state, uint64_t version) {
        const std::lock_guard lock(_mutex);
        // If a worker brings version 5 after version 6 was written, version 5 is dropped.
        if (version < _written)
            return;
        WriteFileAtomically(path, JsonHelper::SerializeToString(state));
        // Set only after the write succeeded, so a failed write does not block another state.
        _written = version;
    }

private:
    std::mutex _mutex;
    uint64_t _written = 0;
};

SessionTrackerManager::SessionTrackerManager() : _file(std::make_shared<StateFile>()) {
    LoadState();
    // Must come before StartSession, or the session of this run would enter the activity figures.
    UpdateLastMonthSessions();
    // The previous run ended without closing its session, so its end is reported now.
    if (Session* previous = _state.Current(); previous && !previous->Closed)
        EndSession(*previous);
    StartSession();
    session::GameLoopHelper::AddOnAppPauseListener(Bind<&SessionTrackerManager::OnAppPause>(this));
    // The pulses use the current session without a null check, so StartSession has to come first.
    AlivePulseTimerMin(_cts.Token()).Forget();
    AlivePulseTimerSec(_cts.Token()).Forget();
}

void SessionTrackerManager::Dispose() {
    session::GameLoopHelper::RemoveAppPauseListener(Bind<&SessionTrackerManager::OnAppPause>(this));
    // The session stays open in the file; the next construction closes it.
    _cts.Cancel();
}

std::array<float, 3> SessionTrackerManager::GetActivityByLastThreeDays() const {
    const int64_t midnight = TimeHelper::NowTotalSeconds() - TimeHelper::SecondsSinceCurrentDay();
    // Counts from a midnight up to now, so the spans overlap. One start two days ago, one
    // yesterday and two today give 4/3, 3/3 and 2/3.
    const auto since = [&](int daysAgo) {
        const int64_t from = midnight - daysAgo * TimeHelper::DAY_IN_S;
        return static_cast<float>(
                   std::ranges::count_if(_lastMonthSessions, [&](int64_t start) { return start >= from; })) /
               3;
    };
    return {since(2), since(1), since(0)};
}

void SessionTrackerManager::LoadState() {
    try {
        const std::string text = FileStorageUtils::LoadTextFile(_file->path).value_or("");
        // A missing or empty file means no history. If parsing throws, `_state` is left as it was,
        // and the save in StartSession writes a new file.
        if (!text.empty())
            _state = JsonHelper::Deserialize<SessionTrackerState>(text);
    } catch (const std::exception&) {
        LogFailure("Cannot load session tracker state");
    }
}

void SessionTrackerManager::UpdateLastMonthSessions() {
    // Calendar days of the device's own clock: across a change to or from summer time they are not all as long.
    const int64_t oldest = TimeHelper::GetTimestamp(
        {.Milliseconds = (TimeHelper::NowLocalTotalSeconds() - DaysToStore * TimeHelper::DAY_IN_S) * 1000,
         .kind = DateTime::Kind::Local});
    std::vector<int64_t> starts;
    for (const Session& session : _state.Sessions()) {
        if (session.StartTimeStamp >= oldest)
            starts.push_back(session.StartTimeStamp);
    }
    std::ranges::sort(starts);
    _lastMonthSessions = std::move(starts);
}

void SessionTrackerManager::StartSession() {
    _state.AddSession({.StartTimeStamp = TimeHelper::NowTotalSeconds()});
    SaveState();
    AnalyticsHelper::OnSessionStart(*_state.Current());
}

void SessionTrackerManager::EndSession(Session& session) {
    // Set before the save, so that the next start does not end this session again.
    session.Closed = true;
    AnalyticsHelper::OnSessionEnd(session);
    SaveState();
}

void SessionTrackerManager::OnAppPause(bool paused) {
    Session& current = *_state.Current();
    const int64_t now = TimeHelper::NowTotalSeconds();
    // Only a return can expire a session. StartSession adds to the history, so `current` is not
    // used after it.
    if (!paused && current.IsExpired(now)) {
        EndSession(current);
        return StartSession();
    }
    (paused ? current.EndTimeStamp : current.LastAlive) = now;
    // Saved directly and not on a worker, because the system may kill a paused app at once.
    SaveState();
}

int64_t SessionTrackerManager::GetAllSessionsDuration() const {
    int64_t total = 0;
    for (const Session& session : _state.Sessions())
        total = SaturatingAdd(total, session.Duration);
    return total;
}

void SessionTrackerManager::SaveState() {
    try {
        // The number is taken on the calling thread, in the order of the saves. A failure is
        // logged and play goes on.
        _file->Write(_state, ++_saves);
    } catch (const std::exception&) {
        LogFailure("Cannot save session tracker state");
    }
}

Task<> SessionTrackerManager::SaveStateAsync() {
    try {
        // The worker gets its own copy of the state, so the game may go on changing `_state`.
        // Sharing `_file` keeps it alive even if the manager is gone first.
        co_await RunOnWorker([file = _file, state = _state, version = ++_saves] { file->Write(state, version); });
    } catch (const Error&) {
        LogFailure("Cannot async save session tracker state");
    }
}

Task<> SessionTrackerManager::AlivePulseTimerSec(CancellationToken token) {
    while (true) {
        // The session is looked up on each pulse, because OnAppPause may have replaced it during
        // the wait.
        _state.Current()->LastAlive = TimeHelper::NowTotalSeconds();
        // Time is credited ahead of the wait: pulses at 0, 15 and 30 seconds make a 40-second
        // session count 45.
        _state.Current()->Duration += PulseSeconds;
        co_await DelayUnscaled(PulseSeconds, token);
    }
}

Task<> SessionTrackerManager::AlivePulseTimerMin(CancellationToken token) {
    while (true) {
        // Writes the pulses' changes to disk about once a minute, which bounds what a crash can
        // lose. The loop has no exit of its own; the token given to the wait ends it.
        SaveStateAsync().Forget();
        AnalyticsHelper::SendAlive(GetAllSessionsDuration(), *_state.Current());
        co_await DelayUnscaled(TimeHelper::MINUTE_IN_S, token);
    }
}

} // namespace ember::services
