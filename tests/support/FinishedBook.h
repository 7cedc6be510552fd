#pragma once

namespace ember::test {

// What a player who has played the running city's book through has done: every main and side quest is claimed. The
// book's screen and the city's last tutorial see it as they would after the last claim.
void FinishTheBook();

} // namespace ember::test
