#pragma once

#include "base/Error.h"
#include "base/Format.h"
#include "foundation/EnumFlags.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <optional>

namespace ember::inline foundation {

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
