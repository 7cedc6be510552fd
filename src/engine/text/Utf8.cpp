/*
 * Converts between UTF-8 bytes and code points. Length and Prefix both walk the text with
 * TakeFirst, so they agree on what counts as one character even in malformed text.
 */
#include "engine/text/Utf8.h"

#include <bit>

namespace ember::inline engine::Utf8 {

// The lead byte is removed before anything is checked and the others only on success, so a bad
// sequence costs one byte and reading resumes right after it.
char32_t TakeFirst(std::string_view& text) {
    constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: E2 is 11100010, hence three bytes. E2 82 AC then
    // builds up 2, 82 and finally 20AC.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
        return lead;
    // A single leading one marks a continuation byte, which cannot begin a character.
    if (length == 1 || length > 4 || text.size() < length - 1)
        return Replacement;

    char32_t character = lead & (0x7Fu >> length);
    for (const unsigned char next : text.substr(0, length - 1)) {
        if (std::countl_one(next) != 1)
            return Replacement;
        character = character << 6 | (next & 0x3Fu);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // Refuses values written with more bytes than they need, such as C0 80 for zero.
    if (character < SmallestOfLength[length] || character > 0x10FFFF || surrogate)
        return Replacement;

    text.remove_prefix(length - 1);
    return character;
}

std::string Encode(char32_t character) {
    constexpr char32_t Leads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Each limit passed adds one following byte: 20AC passes two and becomes E2 82 AC.
    const int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    std::string bytes(1, static_cast<char>(Leads[following] | character >> 6 * following));
    for (int i = following - 1; i >= 0; --i)
        bytes += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
    return bytes;
}

std::size_t Length(std::string_view text) {
    std::size_t length = 0;
    for (; !text.empty(); ++length)
        TakeFirst(text);
    return length;
}

std::string_view Prefix(std::string_view text, std::size_t characters) {
    std::string_view rest = text;
    for (; characters > 0 && !rest.empty(); --characters)
        TakeFirst(rest);
    return text.substr(0, text.size() - rest.size());
}

} // namespace ember::inline engine::Utf8
