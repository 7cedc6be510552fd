#pragma once

#include "base/Task.h"
#include "services/sessions/SessionTrackerState.h"
#include "session/IManager.h"

#include <array>

namespace ember::services {

// Keeps a short history of play sessions on the device and reports them. A pause of more than five minutes ends one.
// The first loader makes it, which opens a session.
class SessionTrackerManager final : public session::IManager {
public:
    SessionTrackerManager();
    void Dispose() override;

    int64_t GetCurrentSessionDuration() const { return _state.Sessions().back().Duration; }
    // The sessions of the last three days, of the last two, and of today, each divided by three. Those of this run do
    // not count.
    std::array<float, 3> GetActivityByLastThreeDays() const;

private:
    class StateFile;

    void LoadState();
    void UpdateLastMonthSessions();
    void StartSession();
    void EndSession(Session& session);
    void OnAppPause(bool paused);
    int64_t GetAllSessionsDuration() const;

    void SaveState();
    Task<> SaveStateAsync();
    Task<> AlivePulseTimerSec(CancellationToken token);
    Task<> AlivePulseTimerMin(CancellationToken token);

    std::shared_ptr<StateFile> _file;
    SessionTrackerState _state;
    uint64_t _saves = 0;
    // Shared by every tracker of the process: the newest one made wrote it.
    static inline std::vector<int64_t> _lastMonthSessions;
    CancellationSource _cts;
};

} // namespace ember::services
