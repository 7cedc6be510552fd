#pragma once

#include "base/Task.h"

// What a game state loads behind: the start-up's loading screen while that is still there, and otherwise the curtain.
namespace ember::ui::LoadingCover {

// Ends when nothing of the world can be seen.
Task<> Lower();
// From 0 to 1.
void ReportProgress(float share);
// Closes the cover, letting the loading screen's bar catch up first when `settleBar`.
Task<> Lift(bool settleBar = true);

} // namespace ember::ui::LoadingCover
