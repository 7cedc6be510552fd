/*
 * Builds the record of a new player from the clock, the system language and the running client's
 * version.
 */
#include "session/progress/PlayerProgress.h"

#include "base/Log.h"
#include "foundation/TimeHelper.h"
#include "session/Constants.h"

namespace ember::session {

PlayerProgress::PlayerProgress(std::string userId, std::string userSeed)
    : UserId(std::move(userId)),
      UserSeed(std::move(userSeed)),
      RegDate(TimeHelper::NowTotalSeconds()),
      Language(LanguageUtils::GetSystemLanguage()),
      InitialClientVersion(Constants::ClientVersion()),
      CurrentClientVersion(InitialClientVersion) {
    // Logs the member, since the parameter has been moved from.
    Log::Info("User create with UserID:{}", UserId);
}

} // namespace ember::session
