#pragma once

#include "base/Error.h"
#include "base/Format.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace ember::inline foundation {

namespace FlagsUtils {

// Every bit of the flag is set, so a zero flag always is.
template <class Enum>
constexpr bool IsFlagSet(Enum flags, Enum flag) {
    return (static_cast<uint32_t>(flag) & ~static_cast<uint32_t>(flags)) == 0;
}

template <class Enum>
constexpr void Set(Enum& value, Enum flag) {
    value = static_cast<Enum>(static_cast<uint32_t>(value) | static_cast<uint32_t>(flag));
}

template <class Enum>
constexpr void Unset(Enum& value, Enum flag) {
    value = static_cast<Enum>(static_cast<uint32_t>(value) & ~static_cast<uint32_t>(flag));
}

template <class Enum>
constexpr Enum Create(std::initializer_list<Enum> flags) {
    Enum value{};
    for (const Enum flag : flags)
        Set(value, flag);
    return value;
}

} // namespace FlagsUtils

namespace EnumUtils {

// Reads a member's name or a number.
template <DescribedEnum Enum>
std::optional<Enum> FromString(std::string_view text, bool ignoreCase = false) {
    text = Trim(text);
    for (const Enum value : EnumValues<Enum>())
        if (ignoreCase ? StringUtils::ToLower(EnumName(value)) == StringUtils::ToLower(text) : EnumName(value) == text)
            return value;
    if (const auto number = TryParseNumber<int>(text))
        return static_cast<Enum>(*number);
    return std::nullopt;
}

// Ignores case, and throws for an unknown name.
template <DescribedEnum Enum>
Enum GetEnumFromString(std::string_view text) {
    if (const auto value = FromString<Enum>(text, true))
        return *value;
    throw ArgumentError("'{}' is not a {}", text, DescribeEnum(static_cast<Enum*>(nullptr)).name);
}

template <DescribedEnum Enum>
std::string ToLowerString(Enum value) {
    return StringUtils::ToLower(FormatValue(value));
}

// Goes round in ascending order, negative values last. A value that is no member gives the first.
template <DescribedEnum Enum>
Enum NextEnumValue(Enum value) {
    std::vector<Enum> values = EnumValues<Enum>();
    std::ranges::sort(values, {}, [](Enum member) { return static_cast<uint64_t>(member); });
    const auto found = std::ranges::find(values, value);
    return found == values.end() || found + 1 == values.end() ? values.front() : found[1];
}

} // namespace EnumUtils

} // namespace ember::inline foundation
