/*
 * Works on UTF-8 text held as bytes: case change, splitting, comparison, GUIDs, Base64, URL
 * escapes, a checksum and the choice of a plural form. NaturalCompare orders texts by the numbers
 * in them, while InvariantEquals decomposes both texts and compares their characters. Nothing is
 * kept between calls. Most results are new strings, but GetPrefix and GetForm return views of
 * their arguments' characters, which must outlive the result. Malformed input is refused by the
 * Base64 decoder and kept as it stands by the URL decoder.
 */
#include "foundation/StringUtils.h"

#include "base/Error.h"
#include "base/Format.h"
#include "engine/text/Utf8.h"
#include "foundation/Parsing.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>
#include <regex>

namespace ember::inline foundation {
namespace {

constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct Alphabet {
    char32_t firstUpper;
    char32_t firstLower;
    char32_t letters;
};

// The Latin-1 letters are split in two runs because the signs × and ÷ sit between them, at offset
// 23 from À and à. ß and ÿ fall outside the runs and keep their form.
constexpr Alphabet Alphabets[] = {
    {U'A', U'a', 26}, {U'À', U'à', 23}, {U'Ø', U'ø', 7}, {U'А', U'а', 32}, {U'Ѐ', U'ѐ', 16}};

char32_t ChangeCase(char32_t letter, bool toUpper) {
    // The subtraction is unsigned, so a letter before the run wraps to a huge index and one
    // comparison checks both ends. For 'b' to upper case, the index is 1 and the result is 'A' +
    // 1.
    for (const auto [upper, lower, count] : Alphabets)
        if (const char32_t index = letter - (toUpper ? lower : upper); index < count)
            return (toUpper ? upper : lower) + index;
    return letter;
}

// Both cases of these alphabets take one or two bytes alike, so the text is changed in place.
std::string ChangeCase(std::string text, bool toUpper) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            text[i] = static_cast<char>(ChangeCase(char32_t{lead}, toUpper));
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) {
            const char32_t letter =
                ChangeCase(static_cast<char32_t>((lead & 0x1F) << 6 | (text[i + 1] & 0x3F)), toUpper);
            text[i] = static_cast<char>(0xC0 | letter >> 6);
            text[++i] = static_cast<char>(0x80 | (letter & 0x3F));
        }
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes the leading digits off the text. A number too long for 64 bits wraps.
int64_t TakeNumber(std::string_view& text) {
    uint64_t number = 0;
    for (; !text.empty() && IsDigit(text[0]); text.remove_prefix(1))
        number = number * 10 + static_cast<uint64_t>(text[0] - '0');
    return static_cast<int64_t>(number);
}

} // namespace

namespace StringUtils {

std::string ToLower(std::string_view text) {
    return ChangeCase(std::string(text), false);
}

std::string ToUpper(std::string_view text) {
    return ChangeCase(std::string(text), true);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search goes on after each match, so inserted text is not searched again: "aaa" with "aa"
    // replaced by "b" gives "ba". An empty `from` would match forever and is ruled out first.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, std::string_view separators, StringSplitOptions options) {
    std::vector<std::string> pieces;
    // The bound includes the end of the text, so "a,b," split at commas has a last empty piece and
    // an empty text gives one empty piece. Both are dropped unless the option is None.
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find_first_of(separators, begin), text.size());
        if (end > begin || options == StringSplitOptions::None)
            pieces.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

// Only the sign of the result has a meaning, since some paths return a difference of lengths or
// bytes.
int NaturalCompare(std::string_view a, std::string_view b) {
    // Blank texts come before all others and are equal among themselves.
    if (Trim(a).empty() || Trim(b).empty())
        return Trim(b).empty() - Trim(a).empty();

    // Taken from the full texts before they are cut, to settle ties at the end: "a01" and "a1"
    // hold equal numbers, so the longer "a01" comes later.
    const int byLength = static_cast<int>(std::ssize(a) - std::ssize(b));
    auto shared = static_cast<size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
    if (shared == a.size() || shared == b.size())
        return byLength;
    // Steps back to the start of a number that the shared part has cut in two. "a102" and "a13"
    // share "a1"; without this, 02 would be compared with 3 instead of 102 with 13, and the order
    // would be reversed.
    while (shared > 0 && IsDigit(a[shared - 1]))
        --shared;
    a.remove_prefix(shared);
    b.remove_prefix(shared);

    while (!a.empty() && !b.empty()) {
        if (IsDigit(a[0]) != IsDigit(b[0]))
            return IsDigit(a[0]) ? -1 : 1;
        if (IsDigit(a[0])) {
            if (const int64_t first = TakeNumber(a), second = TakeNumber(b); first != second)
                return first < second ? -1 : 1;
        } else if (a[0] != b[0]) {
            // Compared as unsigned bytes, so that non-ASCII characters come after ASCII ones
            // whether or not char is signed.
            return static_cast<uint8_t>(a[0]) - static_cast<uint8_t>(b[0]);
        } else {
            a.remove_prefix(1);
            b.remove_prefix(1);
        }
    }
    return byLength;
}

namespace {

// Characters that show nothing and so weigh nothing in a comparison.
bool IsIgnorable(char32_t c) {
    return c <= 0x08 || (c >= 0x0E && c <= 0x1F) || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

struct Composed {
    char32_t whole, letter, mark;
};

constexpr char32_t Grave = 0x300, Acute = 0x301, Circumflex = 0x302, Tilde = 0x303, Breve = 0x306, Diaeresis = 0x308,
                   Ring = 0x30A, Cedilla = 0x327;

// The capitals of Latin-1 from U+00C0; each small letter stands 0x20 above its capital.
constexpr Composed Latin1Capitals[] = {
    {U'À', 'A', Grave},     {U'Á', 'A', Acute},      {U'Â', 'A', Circumflex}, {U'Ã', 'A', Tilde},
    {U'Ä', 'A', Diaeresis}, {U'Å', 'A', Ring},       {U'Ç', 'C', Cedilla},    {U'È', 'E', Grave},
    {U'É', 'E', Acute},     {U'Ê', 'E', Circumflex}, {U'Ë', 'E', Diaeresis},  {U'Ì', 'I', Grave},
    {U'Í', 'I', Acute},     {U'Î', 'I', Circumflex}, {U'Ï', 'I', Diaeresis},  {U'Ñ', 'N', Tilde},
    {U'Ò', 'O', Grave},     {U'Ó', 'O', Acute},      {U'Ô', 'O', Circumflex}, {U'Õ', 'O', Tilde},
    {U'Ö', 'O', Diaeresis}, {U'Ù', 'U', Grave},      {U'Ú', 'U', Acute},      {U'Û', 'U', Circumflex},
    {U'Ü', 'U', Diaeresis}, {U'Ý', 'Y', Acute}};

// Both cases are listed because the distance between them varies: 0x20 for Й but 0x50 for Ё.
constexpr Composed Others[] = {{U'ÿ', 'y', Diaeresis},  {U'Й', U'И', Breve},     {U'й', U'и', Breve},
                               {U'Ё', U'Е', Diaeresis}, {U'ё', U'е', Diaeresis}, {U'Ї', U'І', Diaeresis},
                               {U'ї', U'і', Diaeresis}, {U'Ў', U'У', Breve},     {U'ў', U'у', Breve}};

// The characters of a text with every known composed letter written as its letter and its mark; none when the text
// holds a malformed sequence, which has no reading to compare.
std::optional<std::u32string> Decomposed(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const std::string_view rest = text;
        const char32_t c = Utf8::TakeFirst(text);
        // The decoder's replacement character also stands for a bad sequence. Only when the bytes
        // EF BF BD are really there is it part of the text.
        if (c == Utf8::Replacement && !rest.starts_with("\xEF\xBF\xBD"))
            return std::nullopt;
        if (IsIgnorable(c))
            continue;
        // Appends on a match as well as reporting it. The searches below stop at the first match,
        // so a character is written once. For é, the form is É with offset 0x20, which gives 'e'
        // and the acute mark.
        const auto split = [&](const Composed& form, char32_t offset) {
            if (c != form.whole + offset)
                return false;
            characters += {form.letter + offset, form.mark};
            return true;
        };
        if (std::ranges::none_of(Latin1Capitals,
                                 [&](const Composed& form) { return split(form, 0) || split(form, 0x20); }) &&
            std::ranges::none_of(Others, [&](const Composed& form) { return split(form, 0); }))
            characters += c;
    }
    return characters;
}

} // namespace

bool InvariantEquals(std::string_view a, std::string_view b) {
    // Identical bytes are equal even when malformed; past this point a malformed text equals
    // nothing.
    if (a == b)
        return true;
    const auto first = Decomposed(a), second = Decomposed(b);
    return first && second && *first == *second;
}

} // namespace StringUtils

namespace StringExtensions {

bool HasUsefulData(std::string_view text) {
    return !Trim(text).empty();
}

bool IsEmptyOrEquals(std::string_view text, std::string_view compared) {
    return text.empty() || text == compared;
}

std::string NewGuid() {
    std::random_device entropy;
    const auto word = [&] { return entropy() & 0xffffu; };
    // The masks set the version and variant bits of a random GUID: the third group starts with 4
    // and the fourth with 8, 9, a or b. For example, C123 in the fourth becomes 8123.
    return fmt::format("{:04x}{:04x}-{:04x}-{:04x}-{:04x}-{:04x}{:04x}{:04x}", word(), word(), word(),
                       (word() & 0x0fffu) | 0x4000u, (word() & 0x3fffu) | 0x8000u, word(), word(), word());
}

bool IsGuid(std::string_view text) {
    // Each hexadecimal digit becomes a 0, so that the forms are told apart by their shape alone. The form with
    // hexadecimal prefixes may have white space between its parts.
    constexpr std::string_view Hexadecimal = "0123456789abcdefABCDEF";
    std::string shape, packed;
    for (const char c : Trim(text)) {
        const char mark = Hexadecimal.find(c) != Hexadecimal.npos ? '0' : c == 'X' ? 'x' : c;
        shape += mark;
        if (!Trim({&c, 1}).empty())
            packed += mark;
    }
    const std::string grouped = "00000000-0000-0000-0000-000000000000";
    // Only the prefixed form is matched without its inner white space; in the others a space
    // inside breaks the shape.
    return shape == std::string(32, '0') || shape == grouped || shape == "{" + grouped + "}" ||
           shape == "(" + grouped + ")" ||
           packed == "{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}";
}

// A text without the separator gives an empty prefix, not the whole text.
std::string_view GetPrefix(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    return at == text.npos ? "" : text.substr(0, at);
}

std::string RemoveSpecialCharacters(std::string_view text, std::string_view pattern) {
    // The pattern is a regular expression matched in either case, compiled on every call; a
    // malformed one throws std::regex_error.
    return std::regex_replace(std::string(text), std::regex(pattern.begin(), pattern.end(), std::regex::icase), "");
}

float ToFloatComma(std::string_view text) {
    // A point is refused before the commas are turned into points, or "1.5" would pass as well as
    // "1,5".
    if (text.find('.') != text.npos)
        throw InvalidDataError("'{}' is not a number with a decimal comma", text);
    return ParseNumber<float>(StringUtils::Replace(text, ",", "."));
}

std::string ToCounterView(int value) {
    // Negative values of any size also end here and are written in full.
    if (value < 10'000)
        return FormatNumber(value);
    if (value > 1'000'000)
        return FormatNumber(static_cast<float>(value) / 1'000'000, "F2") + "M";
    return FormatNumber(static_cast<float>(value) / 1'000, "F1") + "K";
}

std::string ToBase64(std::string_view bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(bytes.size() - i, 3);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < count ? static_cast<uint8_t>(bytes[i + j]) : 0);
        // A group of `count` bytes fills count + 1 digits, and the rest is padding. The single
        // byte 4D makes the group 4D0000, whose first two digits are 19 and 16, so the text is
        // "TQ==".
        for (size_t j = 0; j < 4; ++j)
            text += j <= count ? Base64Digits[group >> (18 - 6 * j) & 0x3F] : '=';
    }
    return text;
}

std::string GetBytesFromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return Trim({&c, 1}).empty(); });
    const size_t length = digits.size();
    // When nothing but padding is left, the search gives npos, and adding 1 wraps it to 0, which
    // erases everything.
    digits.erase(digits.find_last_not_of('=') + 1);
    if (length % 4 != 0 || length - digits.size() > 2 || digits.find_first_not_of(Base64Digits) != digits.npos)
        throw InvalidDataError("The text is not Base64");

    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char digit : digits) {
        bits = bits << 6 | static_cast<uint32_t>(Base64Digits.find(digit));
        // A byte is ready once 8 bits have gathered. For "TQ", 19 and 16 make 12 bits, 4D0;
        // shifting out the low 4 leaves 4D. Those last 4 bits are dropped, and older bits above
        // the byte are cut off by the cast.
        if ((count += 6) >= 8)
            bytes += static_cast<char>(bits >> (count -= 8));
    }
    return bytes;
}

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c == '.' ||
            c == '~')
            escaped += c;
        else
            escaped += c == ' ' ? "+" : Format("%{0:x2}", static_cast<uint8_t>(c));
    }
    return escaped;
}

std::string UnEscapeUrl(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* at = text.data() + i;
        uint8_t byte = 0;
        // Both digits must lie within the text and be read as hexadecimal; otherwise, as in "%4"
        // or "%zz", the percent sign is kept as a plain character.
        if (*at == '%' && i + 2 < text.size() && std::from_chars(at + 1, at + 3, byte, 16).ptr == at + 3) {
            plain += static_cast<char>(byte);
            i += 2;
        } else {
            plain += *at == '+' ? ' ' : *at;
        }
    }
    return plain;
}

int32_t GetCrc32(std::string_view text) {
    constexpr uint32_t Polynomial = 0xEDB88320;
    // Starts from all ones and is inverted at the end, as standard CRC-32 is, so an empty text
    // gives 0. The result keeps the bit pattern in a signed type: "123456789" has CBF43926, which
    // comes out negative.
    uint32_t crc = ~0u;
    for (const char c : text) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? Polynomial : 0);
    }
    return static_cast<int32_t>(~crc);
}

} // namespace StringExtensions

std::string_view CasesUtil::GetForm(int64_t value, std::string_view form1TextId, std::string_view form2TextId,
                                    std::string_view form3TextId) {
    const int64_t units = value % 10;
    // The tens digit 1 is tested first, so 11 to 14 take the third form whatever their units: 21
    // takes the first form, 22 the second, 112 the third. Negative values have units below 1 and
    // take the third as well.
    if (value % 100 / 10 == 1 || units < 1 || units > 4)
        return form3TextId;
    return units == 1 ? form1TextId : form2TextId;
}

} // namespace ember::inline foundation
