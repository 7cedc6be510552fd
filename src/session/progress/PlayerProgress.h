#pragma once

#include "city/economy/CitiesState.h"
#include "city/economy/EnergyState.h"
#include "foundation/Language.h"
#include "foundation/Version.h"
#include "session/progress/ItemsState.h"
#include "session/progress/SettingsState.h"
#include "shop/InappsState.h"
#include "tutorial/TutorState.h"

namespace ember::session {

// Everything that the player owns and has done: the one saved record. The session owns it and shows it read-only;
// only commands change it. Times are Unix seconds.
struct PlayerProgress {
    // For reading a save into: every part is a new player's.
    PlayerProgress() = default;
    // A new player, registered now with the running client.
    PlayerProgress(std::string userId, std::string userSeed);

    std::string UserId;
    std::string UserSeed;
    int64_t RegDate = 0;
    ember::Language Language = ember::Language::EN;
    Version InitialClientVersion;
    Version CurrentClientVersion;
    int64_t CurrentSessionTimeStamp = 0;
    // 0 until the second session.
    int64_t PreviousSessionTimeStamp = 0;
    session::ItemsState ItemsState;
    city::CitiesState CitiesState;
    session::SettingsState SettingsState;
    session::BadPerformanceState BadPerformanceState;
    tutorial::TutorState TutorialState;
    shop::InappsState InappsState;
    city::EnergyState EnergyState;
    DESCRIBE(PlayerProgress, void, UserId, UserSeed, RegDate, Language, InitialClientVersion, CurrentClientVersion,
             CurrentSessionTimeStamp, PreviousSessionTimeStamp, ItemsState, CitiesState, SettingsState,
             BadPerformanceState, TutorialState, InappsState, EnergyState);
};

} // namespace ember::session
