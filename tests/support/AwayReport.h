#pragma once

namespace ember::drive {
class Driver;
}

namespace ember::test {

// A kept game greets its player with the report of the time away. The first tap ends its count, the second closes it;
// this returns once it has gone.
void ClaimAwayReport(drive::Driver& game);

} // namespace ember::test
