/*
 * Hashes text by feeding its UTF-16 units alternately into two running halves, which are mixed
 * into one 32-bit number at the end.
 */
#include "foundation/TextHash.h"

#include "engine/text/Utf8.h"

namespace ember::inline foundation {

int32_t GetStableHashCode(std::string_view text) {
    uint32_t halves[] = {5381, 5381};
    size_t units = 0;
    const auto add = [&](uint32_t unit) {
        uint32_t& half = halves[units++ % 2];
        half = (half * 33) ^ unit;
    };
    while (!text.empty()) {
        const char32_t character = Utf8::TakeFirst(text);
        // A null character ends the hash, so whatever follows it has no effect.
        if (character == 0)
            break;
        if (character < 0x10000) {
            add(character);
        } else {
            // U+1F600 goes in as the pair 0xD83D, 0xDE00.
            add(0xD800 + ((character - 0x10000) >> 10));
            add(0xDC00 + ((character - 0x10000) & 0x3FF));
        }
    }
    return static_cast<int32_t>(halves[0] + halves[1] * 1566083941u);
}

} // namespace ember::inline foundation
