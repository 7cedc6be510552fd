#pragma once

#include <cstdint>
#include <string_view>

namespace ember::inline foundation {

// A hash that is the same in every run and build, for seeding draws from ids. Changing it changes players' prizes.
// It walks the text's UTF-16 code units, so that a player's draws do not depend on how the id is encoded.
int32_t GetStableHashCode(std::string_view text);

} // namespace ember::inline foundation
