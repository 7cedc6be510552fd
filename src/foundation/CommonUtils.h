#pragma once

#include "foundation/Version.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember::inline foundation {

enum class ExtractPPVersionFailureReason { None, EmptyInput, CantFindMatch };

namespace CommonUtils {

// These throw for text that they cannot read, and their Safe twins give the default. The integers read "NaN" as 0;
// the floats take a decimal comma or point and no exponent.
bool GetBool(std::string_view text);
bool GetBoolSafe(std::string_view text, bool defaultVal);
int GetInt(std::string_view text);
int GetIntSafe(std::string_view text, int defaultVal);
bool CanParseToInt(std::string_view text);
int64_t GetLong(std::string_view text);
int64_t GetLongSafe(std::string_view text, int64_t defaultVal);
float GetFloat(std::string_view text);
float GetFloatSafe(std::string_view text, float defaultVal);

Version GetVersion(std::string_view text);
// Find the client version in a configuration or a save without parsing it: the value of the version's key, or any
// quoted four-part version, whichever comes first.
std::optional<Version> ExtractGDVersion(std::string_view gd);
std::optional<Version> ExtractPPVersion(std::string_view playerProgressJson,
                                        ExtractPPVersionFailureReason& failureReason);

// "someName" and "some_name" give "Some Name".
std::string ToReadableString(std::string_view text);
// "myXMLFile" gives "my XMLFile".
std::string AddSpacesToSentence(std::string_view text);
// Lower-cases the rest.
std::string FirstCharToUpper(std::string_view input);
std::string ReplaceZWSP(std::string_view text);
std::string XmlRemoveInvalidCharacters(std::string xml);
// Removes all spaces, then splits and drops the empty pieces.
std::vector<std::string> SplitNoSpaces(std::string_view text, std::string_view separator);
std::string_view RemoveBOM(std::string_view data);

// Most significant first. Nothing for zero or less.
std::vector<int> IntToSeperateDigits(int value);
// The multiple of f at or above, and at or below. Up to 0.0001 above a multiple counts as on it.
float RoundToCeilRemValue(float orig, float f);
float RoundToFloorRemValue(float orig, float f);
// Whole average years and months in a span of time.
int GetYears(int64_t seconds);
int GetMonths(int64_t seconds);

template <class T>
std::optional<T> NullIfDefault(T value, T defaultValue) {
    return value == defaultValue ? std::nullopt : std::optional(value);
}

// A grid is a sequence of rows.
template <class Grid, class T>
void SetAllEntriesToValue(Grid& grid, const T& value) {
    for (auto& row : grid)
        for (auto&& cell : row)
            cell = value;
}

template <class Grid, class T>
int CountSafe(const Grid* grid, const T& value) {
    int count = 0;
    if (grid)
        for (const auto& row : *grid)
            for (const auto& cell : row)
                count += cell == value;
    return count;
}

template <class Grid, class T>
bool ContainsSafe(const Grid* grid, const T& value) {
    return CountSafe(grid, value) > 0;
}

} // namespace CommonUtils

} // namespace ember::inline foundation
