/*
 * Turns a BigDouble into text and back. ToString settles NaN and an exponent at the limit first,
 * then splits the format into a letter and a digit count and hands the number to the formatter for
 * that letter. Numbers with a moderate exponent are mostly printed through a double, larger ones
 * from mantissa and exponent separately. Parse goes the other way, and ReadContent feeds it from
 * JSON.
 */
#include "foundation/BigDouble.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/JsonValue.h"
#include "base/Numeric.h"
#include "foundation/Parsing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ember::inline foundation {
namespace {

constexpr std::string_view Suffixes[] = {"", "K", "M", "B", "T"};
constexpr int Letters = 26;
// Marks a format without a count, so that "E" can differ from "E0".
constexpr int NoDigits = -1;
// Fixed notation writes every integer digit. Beyond this many the text would be too big to hold, so it is refused.
constexpr int64_t MostFixedDigits = 1'000'000;

struct Specifier {
    char letter = 0; // Zero for a malformed format.
    int digits = NoDigits;
};

Specifier ParseFormatSpecifier(std::string_view format) {
    if (format.empty())
        return {'A'};
    const char letter = format[0];
    if ((letter < 'A' || letter > 'Z') && (letter < 'a' || letter > 'z'))
        return {};
    int digits = NoDigits;
    for (const char c : format.substr(1)) {
        if (c == '\0') // A format read from a fixed-size buffer ends there.
            break;
        // A count above 9 can't take another digit, so "E99" passes and "E100" is malformed.
        if (c < '0' || c > '9' || digits > 9)
            return {};
        digits = std::max(digits, 0) * 10 + (c - '0');
    }
    return {letter, digits};
}

// FormatExponential needs this check before it takes a logarithm, which for a zero mantissa is
// minus infinity and can't be cast to an int.
bool PrintsAsZero(BigDouble value) {
    return value.Exponent() <= -BigDouble::ExpLimit || value.Mantissa() == 0;
}

std::string ZeroFraction(int places) {
    return places > 0 ? "." + std::string(places, '0') : "";
}

std::string ToFixed(double value, int places) {
    constexpr int MostPlaces = 99;
    return FormatNumber(value, Format("F{0}", std::min(places, MostPlaces)));
}

std::string WithExponent(std::string_view mantissa, int64_t exponent) {
    return Format("{0}E{1}{2}", mantissa, exponent >= 0 ? "+" : "", exponent);
}

std::string FormatGeneral(BigDouble value, int places) {
    if (PrintsAsZero(value))
        return "0";
    const std::string format = places > 0 ? Format("G{0}", places) : "G";
    if (value.Exponent() >= -6 && value.Exponent() <= 20)
        return FormatNumber(value.ToDouble(), format);
    return WithExponent(FormatNumber(value.Mantissa(), format), value.Exponent());
}

std::string FormatAA(BigDouble value) {
    // 1234567 has exponent 6, so thousands is 2, scaled is 1.234567 and the text is 1.23M.
    // Exponent 15 gives pair 0, which is aa; the last pair, 675, is zz. The division truncates, so
    // 0.05 still has thousands 0 and no suffix, while 0.001 goes to FormatGeneral.
    const int64_t thousands = value.Exponent() / 3;
    const int64_t pair = thousands - std::ssize(Suffixes);
    if (thousands < 0 || pair >= Letters * Letters)
        return FormatGeneral(value, 0);

    const BigDouble scaled = value / BigDouble(1000).Pow(thousands);
    std::string text = FormatGeneral((scaled * 100).Floor() / 100, 0);
    if (pair < 0)
        return text.append(Suffixes[thousands]);
    return text + static_cast<char>('a' + pair / Letters) + static_cast<char>('a' + pair % Letters);
}

std::string FormatExponential(BigDouble value, int places) {
    if (PrintsAsZero(value))
        return "0" + ZeroFraction(places) + "E+0";
    const int length = (places >= 0 ? places : BigDouble::MaxSignificantDigits) + 1;
    // For 1234 and "E2", length is 3 and the logarithm of 1.234 rounds up to 1, so two decimals
    // are kept: 1.23E+3. Without a count the trailing zeros are trimmed below.
    const int decimals = length - static_cast<int>(std::ceil(std::log10(std::abs(value.Mantissa()))));
    const double rounded = RoundHalfToEven(value.Mantissa() * std::pow(10, decimals)) * std::pow(10, -decimals);
    std::string text = ToFixed(rounded, std::max(decimals, 0));
    if (places < 0 && text.find('.') != text.npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return WithExponent(text, value.Exponent());
}

std::string FormatFixed(BigDouble value, int places) {
    if (places < 0)
        places = BigDouble::MaxSignificantDigits;
    if (PrintsAsZero(value))
        return "0" + ZeroFraction(places);
    if (value.Exponent() < BigDouble::MaxSignificantDigits)
        return ToFixed(value.ToDouble(), places);
    if (value.Exponent() >= MostFixedDigits)
        throw OutOfRangeError("{} has too many digits to write in fixed notation", value.ToString("E"));

    // A mantissa just under ten prints as "10", which is one more digit before the point.
    std::string digits = FormatNumber(std::abs(value.Mantissa()), "G");
    const size_t integers = std::min(digits.find('.'), digits.size());
    std::erase(digits, '.');
    // 1.5e20 has the digits "15", one of them before the point, so zeros pad it to 1 + 20 = 21
    // digits. The sign was taken off so that it isn't counted.
    digits.resize(integers + static_cast<size_t>(value.Exponent()), '0');
    return (value.Sign() < 0 ? "-" : "") + digits + ZeroFraction(places);
}

double ParseReal(std::string_view text) {
    std::string ungrouped(text);
    std::erase(ungrouped, ',');
    return ParseNumber<double>(ungrouped);
}

} // namespace

std::string BigDouble::ToString(std::string_view format) const {
    if (IsNaN())
        return "NaN";
    if (_exponent == ExpLimit)
        return _mantissa > 0 ? "Infinity" : "-Infinity";
    const auto [letter, digits] = ParseFormatSpecifier(format);
    // A malformed format has letter zero, which isn't in the list either, and the message then
    // quotes the whole format. A lower-case letter parses but is refused here.
    if (std::string_view("AEFGR").find(letter) == std::string_view::npos)
        throw ArgumentError("Unknown string format '{0}'", letter ? std::string_view(&letter, 1) : format);
    // Whatever the format, an infinity is a word.
    if (IsInfinity())
        return _mantissa > 0 ? "Infinity" : "-Infinity";
    switch (letter) {
    case 'A': return FormatAA(*this);
    case 'E': return FormatExponential(*this, digits);
    case 'F': return FormatFixed(*this, digits);
    default: return FormatGeneral(*this, digits);
    }
}

BigDouble BigDouble::Parse(std::string_view value) {
    // The exponent is read apart from the mantissa because it may go beyond a double's. Normalize
    // then shifts the mantissa into range: 150e2 becomes 1.5e4. Only a lower-case e splits the
    // text.
    if (const size_t mark = value.find('e'); mark != value.npos) {
        const std::string_view rest = value.substr(mark + 1);
        return Normalize(ParseReal(value.substr(0, mark)), ParseNumber<int64_t>(rest.substr(0, rest.find('e'))));
    }
    const BigDouble result = ParseReal(value);
    if (result.IsNaN() && value != "NaN")
        throw ArgumentError("Invalid argument: {}", value);
    return result;
}

// Any other kind of value leaves the number as it was; a bad text throws out of Parse.
bool BigDouble::ReadContent(const JsonValue& json) {
    if (!json.IsString() && !json.IsNumber())
        return false;
    *this = json.IsString() ? Parse(json.AsString()) : BigDouble(json.AsDouble());
    return true;
}

} // namespace ember::inline foundation
