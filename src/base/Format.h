#pragma once

#include "base/Describe.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// Text from patterns that are data: translations, authored labels, number formats. Log lines and other patterns known
// at compile time go through fmt. Nothing here depends on the locale.
//
// Number formats:
//   ""            the shortest text that reads back to the same value (also "R")
//   "G", "G3"     at most 15 (float: 7) or the given significant digits; scientific when very large or small
//   "F2", "N2"    exactly that many decimals; "N" also groups thousands
//   "D2", "X8"    integers only: decimal or hexadecimal, padded with zeros
//   "#0.##%"      a picture: 0 is a digit, # a digit if needed, % multiplies by 100, text around it is copied
// Halves round away from zero, and a value that rounds to zero has no sign. An unknown format throws.
namespace ember::inline base {

std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format);

template <std::integral T>
std::string FormatNumber(T value, std::string_view format = {}) {
    const auto bits = static_cast<uint64_t>(value);
    return value < T{} ? FormatInteger(true, 0 - bits, format) : FormatInteger(false, bits, format);
}

// The text of a number, a bool, a text, a described enumeration, or anything with a ToString member.
template <class T>
std::string FormatValue(const T& value, std::string_view format = {}) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, value);
    else if constexpr (std::is_arithmetic_v<T>)
        return FormatNumber(value, format);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (DescribedEnum<T>)
        return EnumName(value).empty() ? FormatNumber(static_cast<int64_t>(value)) : std::string(EnumName(value));
    else if constexpr (requires { value.ToString(format); })
        return value.ToString(format);
    else
        return value.ToString();
}

// A view of one argument of Format. It must not outlive the value.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value)
        : _value(&value), _write([](const void* erased, std::string_view format) {
              return FormatValue(*static_cast<const T*>(erased), format);
          }) {}

    std::string ToString(std::string_view format) const { return _write(_value, format); }

private:
    const void* _value;
    std::string (*_write)(const void*, std::string_view);
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

// Fills "{0}" and "{1:0.##}"; "{{" and "}}" are braces. A placeholder that names no argument, such as "{level}" or
// "{7}", stays as it is, so that a slip in a translation shows on screen instead of breaking it.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, {FormatArgument(arguments)...});
}

} // namespace ember::inline base
