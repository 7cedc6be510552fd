/*
 * Turns text into numbers and booleans, where the whole trimmed text has to match; the throwing
 * form is built on the optional one, so both accept the same input.
 */
#include "foundation/Parsing.h"

#include "base/Error.h"
#include "foundation/StringUtils.h"

#include <charconv>
#include <cstdint>

namespace ember::inline foundation {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(WhiteSpace);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(WhiteSpace) + 1 - first);
}

template <class T>
std::optional<T> TryParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars rejects a leading plus, so one is dropped here. "+-5" keeps its plus and fails,
    // instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A parse that stops early fails as well: "12px" ends at the "p". Empty text already gives an
    // error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T>
T ParseNumber(std::string_view text) {
    if (const auto value = TryParseNumber<T>(text))
        return *value;
    throw InvalidDataError("'{}' is not a number, or is out of range", text);
}

// The templates' bodies are visible only here, so a further number type needs its own pair of
// lines to link.
template std::optional<int32_t> TryParseNumber(std::string_view);
template std::optional<uint32_t> TryParseNumber(std::string_view);
template std::optional<int64_t> TryParseNumber(std::string_view);
template std::optional<float> TryParseNumber(std::string_view);
template std::optional<double> TryParseNumber(std::string_view);
template int32_t ParseNumber(std::string_view);
template uint32_t ParseNumber(std::string_view);
template int64_t ParseNumber(std::string_view);
template float ParseNumber(std::string_view);
template double ParseNumber(std::string_view);

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = StringUtils::ToLower(Trim(text));
    if (word != "true" && word != "false")
        return std::nullopt;
    return word == "true";
}

} // namespace ember::inline foundation
