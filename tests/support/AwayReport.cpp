#include "support/AwayReport.h"

#include "drive/Driver.h"

namespace ember::test {

void ClaimAwayReport(drive::Driver& game) {
    game.Await("OfflineReportUI/Claim");
    game.Tap("OfflineReportUI/Claim");
    game.Wait(2);
    game.Tap("OfflineReportUI/Claim");
    game.AwaitGone("OfflineReportUI/Window");
}

} // namespace ember::test
