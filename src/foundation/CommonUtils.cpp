/*
 * Reads numbers, booleans and versions out of text, reshapes words and digits, and rounds to
 * multiples. The number readers share one pattern: a parser yields an optional, which the throwing
 * functions pass through Require and the Safe ones replace with the caller's default. The version
 * extractors scan raw text from quote to quote and parse only a candidate that has the right
 * number of parts. The functions keep no state, so they can be called in any order.
 */
#include "foundation/CommonUtils.h"

#include "base/Error.h"
#include "engine/text/Utf8.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeHelper.h"

#include <algorithm>
#include <cmath>

namespace ember::inline foundation::CommonUtils {
namespace {

// Text and suffix serve only the error message.
template <class T>
T Require(std::optional<T> value, std::string_view text, std::string_view suffix) {
    if (!value)
        throw InvalidDataError("Can't parse: {}{}", text, suffix);
    return *value;
}

std::optional<float> TryParsePlainFloat(std::string_view text) {
    std::string number = StringUtils::Replace(Trim(text), ",", ".");
    // A trailing sign moves to the front: "12,5-" has become "12.5-" by now and turns into
    // "-12.5".
    if (number.ends_with('-') || number.ends_with('+'))
        std::rotate(number.begin(), number.end() - 1, number.end());
    // Letters stop here, which rules out exponents as well as words such as "inf" and "nan".
    if (number.find_first_not_of("+-.0123456789") != number.npos)
        return std::nullopt;
    return TryParseNumber<float>(number);
}

// The version in quotes at the head of the text, if it has that many parts.
std::optional<Version> ReadQuotedVersion(std::string_view text, int parts) {
    // The search starts behind the opening quote, so it should stop at the closing one.
    const size_t end = text.find_first_not_of("0123456789.", 1);
    if (!text.starts_with('"') || end == text.npos || text[end] != '"')
        return std::nullopt;
    const std::string_view version = text.substr(1, end - 1);
    // Counting dots alone would let "1..2" pass for three parts; it has two dots but only two
    // pieces that hold anything.
    if (std::ranges::count(version, '.') != parts - 1 ||
        std::ssize(StringUtils::Split(version, ".", StringSplitOptions::RemoveEmptyEntries)) != parts)
        return std::nullopt;
    return GetVersion(version);
}

std::optional<Version> ExtractVersion(std::string_view text, std::string_view key, bool allowsSpace) {
    // Every quote is a possible start, of the key or of a bare version.
    for (size_t at = text.find('"'); at != text.npos; at = text.find('"', at + 1)) {
        std::string_view rest = text.substr(at);
        const bool isKeyed = rest.starts_with(key);
        if (isKeyed)
            rest = allowsSpace ? Trim(rest.substr(key.size())) : rest.substr(key.size());
        // A three-part version counts only behind its key. If the key's value has four parts, this
        // attempt fails, but the loop later reaches the value's own opening quote and accepts it
        // there.
        if (const auto version = ReadQuotedVersion(rest, isKeyed ? 3 : 4))
            return version;
    }
    return std::nullopt;
}

} // namespace

bool GetBool(std::string_view text) {
    return Require(TryParseBool(text), text, " to bool!");
}

bool GetBoolSafe(std::string_view text, bool defaultVal) {
    return TryParseBool(text).value_or(defaultVal);
}

int GetInt(std::string_view text) {
    // Only the exact text "NaN" gives 0, as it is compared before any parsing.
    return text == "NaN" ? 0 : Require(TryParseNumber<int>(text), text, " to int!");
}

int GetIntSafe(std::string_view text, int defaultVal) {
    return TryParseNumber<int>(text).value_or(defaultVal);
}

bool CanParseToInt(std::string_view text) {
    return TryParseNumber<int>(text).has_value();
}

int64_t GetLong(std::string_view text) {
    return text == "NaN" ? 0 : Require(TryParseNumber<int64_t>(text), text, " to long!");
}

int64_t GetLongSafe(std::string_view text, int64_t defaultVal) {
    return TryParseNumber<int64_t>(text).value_or(defaultVal);
}

float GetFloat(std::string_view text) {
    return Require(TryParsePlainFloat(text), StringUtils::Replace(text, ",", "."), " to float!");
}

float GetFloatSafe(std::string_view text, float defaultVal) {
    return TryParsePlainFloat(text).value_or(defaultVal);
}

Version GetVersion(std::string_view text) {
    return Version::Parse(Trim(text));
}

std::optional<Version> ExtractGDVersion(std::string_view gd) {
    return ExtractVersion(gd, R"("MinClientVersion","Value":)", false);
}

std::optional<Version> ExtractPPVersion(std::string_view playerProgressJson,
                                        ExtractPPVersionFailureReason& failureReason) {
    using enum ExtractPPVersionFailureReason;
    const auto version = ExtractVersion(playerProgressJson, R"("CurrentClientVersion":)", true);
    // Written on success too, so the caller need not set it beforehand.
    failureReason = version ? None : playerProgressJson.empty() ? EmptyInput : CantFindMatch;
    return version;
}

std::string ToReadableString(std::string_view text) {
    std::string words;
    for (const std::string& word : StringUtils::Split(AddSpacesToSentence(text), " _"))
        words += FirstCharToUpper(word) + ' ';
    words.pop_back();
    // A capital after an underscore leaves an empty word: "some_Name" becomes "some_ Name", then
    // "Some  Name" with two spaces, which shrink to one here.
    return StringUtils::Replace(words, "  ", " ");
}

std::string AddSpacesToSentence(std::string_view text) {
    if (Trim(text).empty())
        return {};
    std::string sentence;
    for (bool insideWord = false; !text.empty();) {
        const std::string_view character = Utf8::Prefix(text, 1);
        // Only a character that lower-casing changes is a capital; digits and punctuation are not.
        const bool isUpper = StringUtils::ToLower(character) != character;
        sentence.append(isUpper && insideWord ? " " : "").append(character);
        // A capital ends the word state, so a run of capitals gets one space before it and none
        // within.
        insideWord = !isUpper && character != " ";
        text.remove_prefix(character.size());
    }
    return sentence;
}

std::string FirstCharToUpper(std::string_view input) {
    const std::string_view first = Utf8::Prefix(input, 1);
    return StringUtils::ToUpper(first) + StringUtils::ToLower(input.substr(first.size()));
}

std::string ReplaceZWSP(std::string_view text) {
    return StringUtils::Replace(text, "&zwsp;", "\u200B");
}

std::string XmlRemoveInvalidCharacters(std::string xml) {
    // The byte must be unsigned: as a signed char, the bytes of multi-byte UTF-8 characters would
    // be negative and be erased as control characters.
    std::erase_if(xml, [](uint8_t c) { return c < ' ' && c != '\t' && c != '\n' && c != '\r'; });
    return xml;
}

std::vector<std::string> SplitNoSpaces(std::string_view text, std::string_view separator) {
    // With the spaces gone, a space can stand for a separator of any length.
    const std::string marked = StringUtils::Replace(StringUtils::Replace(text, " ", ""), separator, " ");
    return StringUtils::Split(marked, " ", StringSplitOptions::RemoveEmptyEntries);
}

// The result is a view into the same data, which must outlive it.
std::string_view RemoveBOM(std::string_view data) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return data.starts_with(Mark) ? data.substr(Mark.size()) : data;
}

std::vector<int> IntToSeperateDigits(int value) {
    std::vector<int> digits;
    // The last digit comes off first and goes to the front: 305 yields 5, 0, 3 and ends as 3, 0,
    // 5.
    for (; value > 0; value /= 10)
        digits.insert(digits.begin(), value % 10);
    return digits;
}

float RoundToCeilRemValue(float orig, float f) {
    // The remainder takes the sign of orig. With f = 5, 7 leaves 2 and gives 7 - 2 + 5 = 10, while
    // -7 leaves -2 and gives -5 with nothing added.
    const float remainder = std::fmod(orig, f);
    return orig - remainder + (remainder > 0.0001f ? f : 0);
}

float RoundToFloorRemValue(float orig, float f) {
    const float remainder = std::fmod(orig, f);
    // Taking a negative remainder away moves up, so one more f is needed: -7 with f = 5 goes to
    // -5, then to -10.
    return orig - remainder - (remainder < 0 ? f : 0);
}

int GetYears(int64_t seconds) {
    // The cast cuts off the fraction, so 365 days are still 0 years and 366 are 1.
    return static_cast<int>(static_cast<double>(TimeHelper::TotalSecondsToTotalDays(seconds)) / 365.2425);
}

int GetMonths(int64_t seconds) {
    // The divisor is a twelfth of the average year, so 30 days give 0 months and 31 give 1.
    return static_cast<int>(static_cast<double>(TimeHelper::TotalSecondsToTotalDays(seconds)) / 30.436875);
}

} // namespace ember::inline foundation::CommonUtils
