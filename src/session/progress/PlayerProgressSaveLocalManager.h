#pragma once

#include "foundation/GlobalEventManager.h"
#include "session/IManager.h"
#include "session/SessionEvents.h"

#include <optional>
#include <string>
#include <vector>

namespace ember::session {

// Writes the progress file: once after any frame in which a command succeeded, and at pause and quit, when no frame
// may follow, unless the record is as it was last written. A write that fails is logged, leaves the old file whole
// and is tried again.
class PlayerProgressSaveLocalManager final : public IManager,
                                             public ISubscriber<PlayerProgressChangedEvent, LockPlayerProgressEvent> {
public:
    static constexpr double RetrySeconds = 5;

    PlayerProgressSaveLocalManager();
    void Dispose() override;

    bool IsPlayerProgressLocked() const { return _saveLocksCount > 0; }

    // Writes now, changed or not, and says whether it could.
    bool SavePlayerProgress();

    // The file as start-up found it, before this run saved over it.
    void KeepFileAsRead(std::optional<std::string> bytes) { _fileAsRead = std::move(bytes); }

    // Before the file is replaced by a game that has lost some of it. Both take a name that is not in use, and forbid
    // saving if they fail. The copy holds the file as it was read, or as it is when none was; the file as read is
    // copied once under a suffix, however many of its parts are lost.
    void CopyFileAside(std::string_view suffix);
    void MoveUnreadableFileAside();

    // For good. The file that is there could not be set aside, and must not be lost.
    void ForbidSaving() { _isForbidden = true; }

private:
    void OnEvent(const PlayerProgressChangedEvent&) override { _isPlayerProgressChanged = true; }
    void OnEvent(const LockPlayerProgressEvent& event) override;
    void SetAsideOrForbid(const Action& setAside);
    void OnLateUpdate();
    void SaveIfChanged();
    bool Write(std::string text);

    std::optional<std::string> _fileAsRead;
    std::vector<std::string> _suffixesOfCopiesAsRead;
    // The text of the last write that succeeded.
    std::string _written;
    bool _isPlayerProgressChanged = false;
    bool _isForbidden = false;
    int _saveLocksCount = 0;
    // In real seconds since start-up.
    double _retryTime = 0;
};

// A switch among the stored preferences, for tools. Saving does not consult it.
namespace PlayerProgressHelper {

bool IgnoreSavePlayerProgress();
void SetIgnoreSavePlayerProgress(bool ignore);

} // namespace PlayerProgressHelper
} // namespace ember::session
