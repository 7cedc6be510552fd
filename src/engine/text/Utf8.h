#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ember::inline engine::Utf8 {

constexpr char32_t Replacement = U'\uFFFD';

// Takes the first character off a text that is not empty. A malformed byte is taken alone and reads as Replacement.
char32_t TakeFirst(std::string_view& text);

std::string Encode(char32_t character);

// In characters.
std::size_t Length(std::string_view text);

// The first so many characters, or all when there are fewer.
std::string_view Prefix(std::string_view text, std::size_t characters);

} // namespace ember::inline engine::Utf8
