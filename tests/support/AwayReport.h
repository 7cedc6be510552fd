#pragma once

namespace ember::drive {
class Driver;
}

namespace ember::test {

// A kept game greets its player with the report of the time away, unless it was taken up in the moment it was kept
// and has nothing to tell. The first tap ends its count, the second closes it; this returns once it has gone, or as
// soon as the city answers with none.
void ClaimAwayReport(drive::Driver& game);

} // namespace ember::test
