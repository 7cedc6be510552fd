#pragma once

#include <optional>
#include <string_view>

// Numbers from text, whatever the locale. White space around the text and a leading plus are allowed.
namespace ember::inline foundation {

std::string_view Trim(std::string_view text);

// T is int32_t, uint32_t, int64_t, float or double. Nothing for malformed text or a value outside T's range.
template <class T>
std::optional<T> TryParseNumber(std::string_view text);

// Throws where TryParseNumber gives nothing.
template <class T>
T ParseNumber(std::string_view text);

// "true" or "false" in any letter case.
std::optional<bool> TryParseBool(std::string_view text);

} // namespace ember::inline foundation
