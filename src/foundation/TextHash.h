#pragma once

#include <cstdint>
#include <string_view>

namespace ember::inline foundation {

// A hash that is the same in every run and build, for seeding draws from ids. Changing it changes players' prizes.
constexpr int32_t GetStableHashCode(std::string_view text) {
    uint32_t halves[] = {5381, 5381};
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i)
        halves[i % 2] = (halves[i % 2] * 33) ^ static_cast<unsigned char>(text[i]);
    return static_cast<int32_t>(halves[0] + halves[1] * 1566083941u);
}

} // namespace ember::inline foundation
