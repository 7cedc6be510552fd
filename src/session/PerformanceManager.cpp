/*
 * Picks the target frame rate from the player's setting and the screen's refresh rate.
 */
#include "session/PerformanceManager.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::session {

void PerformanceManager::UpdateFrameRate() {
    constexpr int LimitedRate = 30;
    constexpr int LowestFullRate = 60;

    const double hertz = GetScreen().RefreshRate();
    // A rate that is not finite counts as 0, so the minimum of 60 applies. Rounding up turns 143.9
    // into 144.
    const int displayRate = std::isfinite(hertz) ? SaturatingCast(std::ceil(hertz)) : 0;
    const bool limited = GameSession::GetPlayerProgress().SettingsState.LimitFps;
    GetPlatform().SetTargetFrameRate(limited ? LimitedRate : std::max(LowestFullRate, displayRate));
}

} // namespace ember::session
