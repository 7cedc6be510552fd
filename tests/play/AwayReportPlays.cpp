#include "drive/ScreenQuery.h"
#include "engine/input/Input.h"
#include "play/LookPlay.h"
#include "support/AwayReport.h"

namespace ember::test {
namespace {

// A returning player who has met every tutorial is told what happened. The first tap skips the counting and the
// second closes the report. No kept game has met them all, so the game kept past the opening has them recorded.
class AwayReportPlay : public LookPlay {
protected:
    AwayReportPlay() : LookPlay("away-report", PortraitEnglish) {
        StartKeptGame("tutorial-done");
        CompleteEveryTutorial();
    }

    void Claim() {
        _driver->Tap("OfflineReportUI/Claim");
        _driver->AwaitGone("OfflineReportUI/Window");
    }
};

TEST_F(AwayReportPlay, TellsOfTheTimeAwayUpToTheLimit) {
    _driver->Away(600);
    _driver->Await("OfflineReportUI/Claim");
    _driver->Expect("OfflineReportUI/Hint", "You were away for 10m 00s, and life went on.");
    _driver->Wait(2);
    _driver->Expect("OfflineReportUI/Elapsed", "10m 00s / 2h");
    Shoot("counted");
    Claim();

    // Only the limit is simulated.
    _driver->Away(90000);
    _driver->Await("OfflineReportUI/Claim");
    _driver->Expect("OfflineReportUI/Hint",
                    "You were away for 1d 1h. The settlement works without you for 2h at most.");
    _driver->Expect("OfflineReportUI/Elapsed", "00s / 2h");
    _driver->Tap("OfflineReportUI/Claim");
    _driver->Expect("OfflineReportUI/Elapsed", "2h 0m / 2h");
    _driver->Wait(1);
    Shoot("capped");
    Claim();

    // Quitting with the report open logs no error, and Escape does what the button does.
    _driver->Away(7000);
    _driver->Await("OfflineReportUI/Claim");
    _driver->Expect("OfflineReportUI/Hint", "You were away for 1h 56m, and life went on.");
    _driver->Away(60);
    _driver->Await("OfflineReportUI/Claim");
    _driver->Wait(4);
    _driver->PressKey(Key::Escape);
    _driver->AwaitGone("OfflineReportUI/Window");
    _driver->Await("CityMainUI/Inventory");
}

} // namespace
} // namespace ember::test
