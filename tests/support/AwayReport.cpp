/*
 * Gets a driven game past what stands between its start and the city: the report of the time away
 * and the tutorials. The report is worked through the screen, by waiting and tapping, while
 * tutorials are completed by commands without touching the screen.
 */
#include "support/AwayReport.h"

#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialBase.h"

namespace ember::test {

void ClaimAwayReport(drive::Driver& game) {
    // An active object is not enough: it must also have a point that a tap can reach. The empty
    // check comes first because front needs an element.
    const auto tappable = [](const char* name) {
        const auto found = drive::FindActive(name);
        return !found.empty() && drive::TapPoint(*found.front());
    };
    // A tutorial that veils the city at once leaves only its own button to be pressed.
    game.WaitUntil(
        [&] {
            return tappable("OfflineReportUI/Claim") || tappable("CityMainUI/Heroes") || tappable("CityMainUI/Quests");
        },
        "the city or the report of the time away");
    // The wait may have ended on a city button, in which case there is no report to close.
    if (!tappable("OfflineReportUI/Claim"))
        return;
    game.Tap("OfflineReportUI/Claim");
    game.Wait(2);
    game.Tap("OfflineReportUI/Claim");
    game.AwaitGone("OfflineReportUI/Window");
}

void CompleteEveryTutorial() {
    for (const tutorial::ListedTutorial& listed : tutorial::GameTutorials())
        tutorial::CompleteTutorCommand(std::string(listed.tutorial->ID())).TryExecute();
}

} // namespace ember::test
