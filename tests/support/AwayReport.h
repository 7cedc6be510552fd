#pragma once

namespace ember::drive {
class Driver;
}

namespace ember::test {

// A kept game greets its player with the report of the time away once every tutorial is complete. The first tap ends
// its count, the second closes it; this returns once it has gone, or as soon as the city answers with none.
void ClaimAwayReport(drive::Driver& game);

// Records every tutorial of the game as complete in the running game, as for a player who has met them all: no kept
// game has met the first night's, which comes only to a player who searches for a producer at night.
void CompleteEveryTutorial();

} // namespace ember::test
