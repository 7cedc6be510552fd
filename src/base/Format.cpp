/*
 * Turns numbers into text by way of decimal digits. A finite real, or an integer outside the "D"
 * and "X" formats, becomes a `Decimal`; its format is read as a letter with a count or as a
 * picture, the digits are rounded to what that format shows, and the writers lay them out.
 * Rounding comes before the sign is asked for, since a value rounded to zero loses it.
 * `FormatList` scans a pattern and hands each possible placeholder to `Fill`, which comes back to
 * the same code for numeric arguments.
 */
#include "base/Format.h"

#include "base/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace ember::inline base {
namespace {

constexpr int DoubleDigits = 15;
constexpr int FloatDigits = 7;
// Enough for the largest `uint64_t`, 18446744073709551615. It sizes the buffer and, as the
// precision, keeps a plain "G" from rounding integers.
constexpr int IntegerDigits = 20;

// The number 0.digits x 10^point. Rounding these digits rather than the binary value makes 2.675 come out as 2.68.
struct Decimal {
    bool negative = false;
    std::string digits; // No trailing zeros, so empty for zero.
    // 1234.5 is "12345" with point 4, and 0.05 is "5" with point -1.
    int point = 0;

    int Count() const { return static_cast<int>(digits.size()); }
    // Positions outside the digits read as '0', which gives the writers their leading and trailing
    // zeros.
    char At(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }
    std::string Sign() const { return negative && !digits.empty() ? "-" : ""; }

    void TrimZeros() {
        digits.erase(digits.find_last_not_of('0') + 1);
        // Zero has one form. Otherwise a zero shifted by "%" would be written as "00".
        if (digits.empty())
            point = 0;
    }

    // Looks only at the first dropped digit. A negative count leaves zero, while a count of 0 can
    // still round up: 0.6 becomes 1.
    void KeepDigits(int count) {
        const bool roundsUp = At(count) >= '5';
        digits.resize(std::clamp(count, 0, Count()));
        if (roundsUp) {
            // Nines at the end carry into the digit before them. 9.99 kept to two digits loses
            // every nine and becomes "1" with the point moved from 1 to 2, which is 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        TrimZeros();
    }
};

// With no digit count, the fewest digits that identify the value.
template <class T>
Decimal ToDecimal(T value, std::optional<int> significant) {
    // Holds the longest request, 99 significant digits from "G99", with the decimal point and
    // exponent.
    char buffer[128];
    constexpr auto Scientific = std::chars_format::scientific;
    const char* end = significant
                          ? std::to_chars(buffer, std::end(buffer), std::abs(value), Scientific, *significant - 1).ptr
                          : std::to_chars(buffer, std::end(buffer), std::abs(value), Scientific).ptr;
    Decimal result{.negative = value < 0};
    const char* cursor = buffer;
    for (; *cursor != 'e'; ++cursor)
        if (*cursor != '.')
            result.digits += *cursor;
    // `from_chars` accepts a minus but no plus, so a plus is skipped. The exponent counts from
    // after the first digit and `point` from before it, hence the increment: 1.2345e+03 gets point
    // 4.
    std::from_chars(cursor + (cursor[1] == '+' ? 2 : 1), end, result.point);
    ++result.point;
    result.TrimZeros();
    return result;
}

// Writes no sign; callers put it in front. `left` counts the integer digits still to write, so
// 1234567 gets its commas after the digits at 7 and 4.
std::string WritePlain(const Decimal& number, int minIntegers, int minDecimals, bool grouped = false) {
    std::string text;
    for (int left = std::max(number.point, minIntegers); left > 0; --left) {
        text += number.At(number.point - left);
        if (grouped && left > 1 && left % 3 == 1)
            text += ',';
    }
    const int decimals = std::max(number.Count() - number.point, minDecimals);
    if (decimals > 0)
        text += '.';
    for (int i = 0; i < decimals; ++i)
        text += number.At(number.point + i);
    return text;
}

// An exponent from -4 up to, but not including, `scientificFrom` is written plainly. With "G3",
// 1234 is rounded to 123 with exponent 3 and becomes "1.23E+03".
std::string WriteGeneral(const Decimal& number, int scientificFrom) {
    const int exponent = number.point - 1;
    if (exponent >= -4 && exponent < scientificFrom)
        return number.Sign() + WritePlain(number, 1, 0);
    return number.Sign() + WritePlain({.digits = number.digits, .point = 1}, 1, 0) + (exponent < 0 ? "E-" : "E+") +
           FormatNumber(std::abs(exponent), "D2");
}

std::string WritePicture(Decimal number, std::string_view format) {
    const size_t first = format.find_first_of("0#.");
    const size_t last = format.find_last_of("0#");
    if (last == format.npos)
        throw ArgumentError("Unknown number format '{}'", format);

    const std::string_view picture = format.substr(first, last + 1 - first);
    const std::string_view integers = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(integers.size() + 1, picture.size()));
    // Moving the point multiplies by 100 exactly. With "#0.##%", 0.12345 becomes 12.345, is
    // rounded to 12.35 and gives "12.35%".
    if (format.find('%') != format.npos)
        number.point += 2;
    number.KeepDigits(number.point + static_cast<int>(decimals.size()));

    // The sign goes before the copied text, so -1.5 in "$0.00" is "-$1.50".
    std::string text = number.Sign();
    text += format.substr(0, first);
    text += WritePlain(number, static_cast<int>(std::ranges::count(integers, '0')),
                       static_cast<int>(std::ranges::count(decimals, '0')), integers.find(',') != integers.npos);
    text += format.substr(last + 1);
    return text;
}

// A letter and up to two digits. Anything else is a picture, and has no letter.
struct Specifier {
    char letter = 0;
    // Missing differs from 0: "F" writes two decimals, "F0" none.
    std::optional<int> count;
};

Specifier ReadSpecifier(std::string_view format) {
    if (format.empty())
        return {'R'};
    // Clearing this bit makes an ASCII letter upper case, so "f2" equals "F2".
    const char letter = static_cast<char>(format[0] & ~0x20);
    if (letter < 'A' || letter > 'Z' || format.size() > 3 || format.find_first_not_of("0123456789", 1) != format.npos)
        return {};
    Specifier specifier{letter};
    if (format.size() > 1)
        std::from_chars(format.data() + 1, format.data() + format.size(), specifier.count.emplace());
    return specifier;
}

std::string Write(Decimal number, std::string_view format, int precision) {
    const auto [letter, count] = ReadSpecifier(format);
    switch (letter) {
    case 0: return WritePicture(std::move(number), format);
    case 'R': return WriteGeneral(number, std::max(precision, DoubleDigits));
    case 'G':
        // "G0" counts as "G", since neither a missing count nor 0 is above 0.
        precision = count > 0 ? *count : precision;
        number.KeepDigits(precision);
        return WriteGeneral(number, precision);
    case 'F':
    case 'N':
        number.KeepDigits(number.point + count.value_or(2));
        return number.Sign() + WritePlain(number, 1, count.value_or(2), letter == 'N');
    default: throw ArgumentError("Unknown number format '{}'", format);
    }
}

template <class T>
std::string FormatReal(T value, std::string_view format, int precision) {
    // These have no exponent for `ToDecimal` to stop at, so they leave first, whatever the format.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    const auto [letter, count] = ReadSpecifier(format);
    if (letter == 'R')
        return Write(ToDecimal(value, std::nullopt), format, precision);
    // Cutting to the type's reliable digits first turns the stored 2.67499999... back into 2.675.
    // Only "G" with a higher count asks for more.
    return Write(ToDecimal(value, letter == 'G' ? std::max(precision, count.value_or(0)) : precision), format,
                 precision);
}

// The argument's text for a placeholder's inside, "0" or "0:F2", or nothing if it names no argument.
std::optional<std::string> Fill(std::string_view inside, std::initializer_list<FormatArgument> arguments) {
    const std::string_view number = inside.substr(0, inside.find(':'));
    size_t index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The whole text before the colon must be a number, so "{}" and "{1a}" name no argument.
    if (error != std::errc() || end != number.data() + number.size() || index >= arguments.size())
        return std::nullopt;
    return arguments.begin()[index].ToString(inside.substr(std::min(number.size() + 1, inside.size())));
}

} // namespace

std::string FormatNumber(double value, std::string_view format) {
    return FormatReal(value, format, DoubleDigits);
}

std::string FormatNumber(float value, std::string_view format) {
    return FormatReal(value, format, FloatDigits);
}

std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format) {
    const auto [letter, count] = ReadSpecifier(format);
    char buffer[IntegerDigits];
    std::string digits(buffer, std::to_chars(buffer, std::end(buffer), magnitude, letter == 'X' ? 16 : 10).ptr);
    if (letter == 'D' || letter == 'X') {
        if (format[0] == 'X')
            for (char& digit : digits)
                digit = digit >= 'a' ? static_cast<char>(digit - 'a' + 'A') : digit;
        // Padding counts digits without the sign: -255 in "X4" is "-00FF".
        const int padding = std::max(count.value_or(0) - static_cast<int>(digits.size()), 0);
        return (negative ? "-" : "") + std::string(padding, '0') + digits;
    }
    Decimal number{negative, digits, static_cast<int>(digits.size())};
    // Restores the rule that no zeros trail: 1200 becomes "12" with point 4.
    number.TrimZeros();
    return Write(std::move(number), format, IntegerDigits);
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            // Skips one brace of the pair; the other is copied below.
            ++i;
        } else if (const size_t close = rest[0] == '{' ? rest.find('}') : rest.npos; close != rest.npos) {
            if (const auto filled = Fill(rest.substr(1, close - 1), arguments)) {
                text += *filled;
                // Moves to the closing brace, and the loop steps past it. The filled text is not
                // scanned again, so braces in an argument stay as they are.
                i += close;
                continue;
            }
        }
        text += rest[0];
    }
    return text;
}

} // namespace ember::inline base
