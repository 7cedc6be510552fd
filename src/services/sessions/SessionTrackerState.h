#pragma once

#include "base/Describe.h"

#include <algorithm>

namespace ember::services {

// One sitting at the game. Times are Unix seconds.
struct Session {
    static constexpr int64_t LongestBreakSeconds = 300;

    int64_t GetLastSeen() const { return std::max(LastAlive, EndTimeStamp); }
    bool IsExpired(int64_t now) const { return GetLastSeen() < now - LongestBreakSeconds; }

    int64_t StartTimeStamp = 0;
    int64_t LastAlive = 0;
    // Of the last pause; 0 before any.
    int64_t EndTimeStamp = 0;
    // Counts pulses, so it is 15 as soon as the game has started.
    int64_t Duration = 0;
    bool Closed = false;
    DESCRIBE(Session, void, StartTimeStamp, LastAlive, EndTimeStamp, Duration, Closed);
};

// The latest sessions, oldest first.
class SessionTrackerState {
public:
    // Kept besides the newest.
    static constexpr size_t MaxSessions = 100;

    const std::vector<Session>& Sessions() const { return _sessions; }
    // Null when there is none.
    Session* Current() { return _sessions.empty() ? nullptr : &_sessions.back(); }

    void AddSession(const Session& session) {
        if (_sessions.size() > MaxSessions)
            _sessions.erase(_sessions.begin(), _sessions.end() - MaxSessions);
        _sessions.push_back(session);
    }

private:
    std::vector<Session> _sessions;
    DESCRIBE(SessionTrackerState, void, _sessions);
};

} // namespace ember::services
