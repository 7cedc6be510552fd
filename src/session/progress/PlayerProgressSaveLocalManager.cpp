/*
 * Turns the session's progress into text and writes it to disk once something has marked it as
 * changed. Events set the mark or count locks, while the late update and suspend listeners lead to
 * SaveIfChanged, which calls Write only if the text differs from the last one written. A failed
 * Write sets the mark again and a time before which late updates do not retry. The two methods
 * that set an old file aside share a guard that forbids all later saving if they throw.
 */
#include "session/progress/PlayerProgressSaveLocalManager.h"

#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/FrameTime.h"
#include "engine/platform/Platform.h"
#include "foundation/FileStorageUtils.h"
#include "session/Constants.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "session/progress/ProgressFile.h"

#include <algorithm>
#include <filesystem>

namespace ember::session {
namespace {

namespace fs = std::filesystem;

constexpr const char* IgnoreSaveKey = "IgnoreSavePlayerProgress";

} // namespace

PlayerProgressSaveLocalManager::PlayerProgressSaveLocalManager() {
    GlobalEventManager::Subscribe(*this);
    GameLoopHelper::AddOnLateUpdateListener(Bind<&PlayerProgressSaveLocalManager::OnLateUpdate>(this));
    // Bound straight to SaveIfChanged, so a save at suspension does not wait for the retry time.
    GameLoopHelper::AddOnSuspendedListener(Bind<&PlayerProgressSaveLocalManager::SaveIfChanged>(this));
}

void PlayerProgressSaveLocalManager::Dispose() {
    // The listeners are bound to this object, so they have to be removed before it goes away.
    GameLoopHelper::RemoveOnLateUpdateListener(Bind<&PlayerProgressSaveLocalManager::OnLateUpdate>(this));
    GameLoopHelper::RemoveOnSuspendedListener(Bind<&PlayerProgressSaveLocalManager::SaveIfChanged>(this));
    GlobalEventManager::Unsubscribe(*this);
}

bool PlayerProgressSaveLocalManager::SavePlayerProgress() {
    // Locks are not consulted, because OnEvent calls this at the very moment when one is taken or
    // released.
    return !_isForbidden && Write(SerializePlayerProgress(GameSession::GetPlayerProgress()));
}

bool PlayerProgressSaveLocalManager::Write(std::string text) {
    try {
        FileStorageUtils::SaveTextFile(Constants::GetPlayerProgressPath(), text);
    } catch (const std::exception& error) {
        Log::Error("Can't save PlayerProgress: {}", error.what());
        // A forced save may fail with nothing marked as changed; the mark makes OnLateUpdate try
        // again. A failure at 100 s is retried from 105 s.
        _isPlayerProgressChanged = true;
        _retryTime = Time().UnscaledNow() + RetrySeconds;
        return false;
    }
    // Kept only after success: if a failed text were remembered, SaveIfChanged would find it equal
    // and drop the change.
    _written = std::move(text);
    _isPlayerProgressChanged = false;
    _retryTime = 0;
    return true;
}

void PlayerProgressSaveLocalManager::CopyFileAside(std::string_view suffix) {
    // Applies only to the bytes read at start-up, which stay the same. Without them the file on
    // disk is copied afresh at each call.
    if (_fileAsRead && std::ranges::count(_suffixesOfCopiesAsRead, suffix))
        return;
    SetAsideOrForbid([this, suffix] {
        const std::string path = Constants::GetPlayerProgressPath();
        const std::string kept = UnusedPath(path + std::string(suffix));
        if (_fileAsRead) {
            WriteFileAtomically(kept, *_fileAsRead);
            // Recorded after the write, so a suffix whose copy threw does not count as done.
            _suffixesOfCopiesAsRead.emplace_back(suffix);
        } else if (!FileStorageUtils::CopyFile(path, kept, false)) {
            return;
        }
        Log::Warning("The saved game has been copied to {}", kept);
    });
}

void PlayerProgressSaveLocalManager::MoveUnreadableFileAside() {
    SetAsideOrForbid([] {
        const std::string path = Constants::GetPlayerProgressPath();
        // Looks at the link itself and not at its target, so a dangling link is moved away too.
        if (!fs::exists(fs::symlink_status(path)))
            return;
        const std::string kept = UnusedPath(path + ".unreadable");
        fs::rename(path, kept);
        Log::Error("The unreadable saved game has been moved to {}", kept);
    });
}

void PlayerProgressSaveLocalManager::SetAsideOrForbid(const Action& setAside) {
    try {
        setAside();
    } catch (const std::exception& error) {
        Log::Error("This game will not be saved, because the earlier one cannot be set aside: {}", error.what());
        ForbidSaving();
    }
}

void PlayerProgressSaveLocalManager::OnEvent(const LockPlayerProgressEvent& event) {
    // Saves when the first lock is taken and when the last is released. Going 0 to 1 gives a
    // countBefore of 0, and going 1 to 0 leaves a count of 0; a nested lock from 1 to 2 saves
    // nothing.
    const int countBefore = std::exchange(_saveLocksCount, _saveLocksCount + (event.Lock ? 1 : -1));
    if ((event.Lock ? countBefore : _saveLocksCount) == 0)
        SavePlayerProgress();
    Log::Warning("Player progress lock changed: {} => {}", _saveLocksCount, FormatValue(IsPlayerProgressLocked()));
}

void PlayerProgressSaveLocalManager::OnLateUpdate() {
    if (Time().UnscaledNow() >= _retryTime)
        SaveIfChanged();
}

void PlayerProgressSaveLocalManager::SaveIfChanged() {
    // The mark survives a lock, so a change made under it is still pending afterwards.
    if (!_isPlayerProgressChanged || IsPlayerProgressLocked() || _isForbidden)
        return;
    std::string text = SerializePlayerProgress(GameSession::GetPlayerProgress());
    // A command may leave the record as it was, or a forced save may already have written it.
    if (text == _written)
        _isPlayerProgressChanged = false;
    else
        Write(std::move(text));
}

bool PlayerProgressHelper::IgnoreSavePlayerProgress() {
    return GetPlatform().Prefs().GetInt(IgnoreSaveKey) != 0;
}

void PlayerProgressHelper::SetIgnoreSavePlayerProgress(bool ignore) {
    GetPlatform().Prefs().SetInt(IgnoreSaveKey, ignore ? 1 : 0);
}

} // namespace ember::session
