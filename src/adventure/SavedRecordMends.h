#pragma once

#include <string_view>

namespace ember::adventure {

// A save is outside input. A record of the land that no play could have written is mended where it is read, rather
// than refused with its whole city. The game saved next has lost what the file held, so the file is first copied
// aside as it was read (`PlayerProgress.unrestorable`), and the mend is logged with what it did.
void KeepSaveBeforeMending(std::string_view mend);

} // namespace ember::adventure
