#pragma once

#include "foundation/PreconditionResult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// All text is UTF-8. Letter case is known for the Latin and Cyrillic alphabets.
namespace ember::inline foundation {

enum class StringSplitOptions { None, RemoveEmptyEntries };

namespace StringUtils {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Splits at any of the ASCII separators.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               StringSplitOptions options = StringSplitOptions::None);

// Orders runs of digits by their value, so that "file2" comes before "file10". Blank texts come first.
int NaturalCompare(std::string_view a, std::string_view b);
// Equal as readers would see them: a letter written with a combining mark equals the same letter written whole, and
// control and formatting characters, which show nothing, are passed over. Case counts. Composed forms are known, one
// mark each, for the letters listed: the Latin-1 ones and the Cyrillic ones with a breve or a diaeresis. A text that
// holds malformed UTF-8 equals only the same bytes.
bool InvariantEquals(std::string_view a, std::string_view b);

inline PreconditionResult StringIsNullOrEmpty(std::string_view text) {
    return text.empty() ? PreconditionResult::Ok : PreconditionResult::StringIsNullOrEmpty;
}

inline PreconditionResult StringNotNullOrEmpty(std::string_view text) {
    return text.empty() ? PreconditionResult::StringIsNullOrEmpty : PreconditionResult::Ok;
}

} // namespace StringUtils

namespace StringExtensions {

// Holds more than white space.
bool HasUsefulData(std::string_view text);
bool IsEmptyOrEquals(std::string_view text, std::string_view compared);
// 32 hexadecimal digits, plain or grouped by hyphens; a grouped one may stand in braces or parentheses.
bool IsGuid(std::string_view text);
// A fresh random id (version 4) in the usual form, grouped by hyphens.
std::string NewGuid();

// What stands before the first separator, or nothing if there is none.
std::string_view GetPrefix(std::string_view text, char separator);
// Removes every match of a regular expression, ignoring case.
std::string RemoveSpecialCharacters(std::string_view text, std::string_view pattern);

// Reads a number with a decimal comma. Throws for anything else.
float ToFloatComma(std::string_view text);
// 9999, 10.0K, 2.50M. Unlike the letter notation of BigDouble, it rounds.
std::string ToCounterView(int value);

std::string ToBase64(std::string_view bytes);
// Throws for malformed text.
std::string GetBytesFromBase64(std::string_view text);
// As in a form: a space becomes a plus.
std::string EscapeUrl(std::string_view text);
std::string UnEscapeUrl(std::string_view text);
int32_t GetCrc32(std::string_view text);

} // namespace StringExtensions

namespace CasesUtil {

// Chooses by the Russian plural rule: the forms for 1, for 2 and for 5.
std::string_view GetForm(int64_t value, std::string_view form1TextId, std::string_view form2TextId,
                         std::string_view form3TextId);

} // namespace CasesUtil

} // namespace ember::inline foundation
