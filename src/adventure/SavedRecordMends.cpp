/*
 * Logs a mend, then copies the save file aside if a session has started and holds the local save
 * manager; otherwise the warning is all that remains.
 */
#include "adventure/SavedRecordMends.h"

#include "base/Log.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"

namespace ember::adventure {

void KeepSaveBeforeMending(std::string_view mend) {
    Log::Warning("{}", mend);
    if (session::GameSession::Started() && session::GameSession::HasManager<session::PlayerProgressSaveLocalManager>())
        session::GameSession::GetManager<session::PlayerProgressSaveLocalManager>().CopyFileAside(".unrestorable");
}

} // namespace ember::adventure
