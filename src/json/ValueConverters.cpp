/*
 * Converts single values between fields and their own JSON forms: time spans, dates and vectors as
 * text, enumerations as numbers or names, and integers in shell notation. The text forms share
 * TextConverter, which checks the field's type, deals with null and turns parse errors into reader
 * failures, while each subclass only maps a value to text and back. Times are parsed by Scanner,
 * which consumes its text from the front, so the calls must follow the order of the format.
 * Helpers at the top let one converter serve both a plain field and an optional one.
 */
#include "json/ValueConverters.h"

#include "base/Format.h"
#include "base/Numeric.h"
#include "engine/Math.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"
#include "json/JsonException.h"
#include "json/JsonReader.h"
#include "json/JsonTags.h"
#include "json/JsonWriter.h"

#include <algorithm>
#include <ctime>

namespace ember::inline json {
namespace {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t SecondsPerDay = 86'400;

bool IsNullable(const TypeInfo& field) {
    return field.kind == TypeKind::Owner;
}

const TypeInfo& ValueTypeOf(const TypeInfo& field) {
    return IsNullable(field) ? field.As<OwnerType>().declared() : field;
}

// For an owner this creates the value inside it, so call it only when there is something to store;
// otherwise an empty optional would become a filled one.
void* PlaceForValue(const TypeInfo& type, void* field) {
    return IsNullable(type) ? type.As<OwnerType>().emplace(field, ValueTypeOf(type)) : field;
}

const IntegerType& EnumOf(const TypeInfo& field) {
    if (ValueTypeOf(field).kind != TypeKind::Enum)
        throw InvalidOperationError("An enumeration's converter is attached to a {}.", field.name);
    return ValueTypeOf(field).As<IntegerType>();
}

// Nothing for null, and for a text that names no value.
std::optional<int64_t> ReadEnum(const JsonReader& reader, const JsonValue& json, const TypeInfo& field) {
    // An empty result has two causes, a null or an unknown name, and callers that must tell them
    // apart look at `json` again.
    const IntegerType& type = EnumOf(field);
    int64_t number = 0;
    switch (json.GetKind()) {
    case JsonValue::Kind::Null:
        if (!IsNullable(field))
            reader.Fail(json, fmt::format("Cannot convert null value to {}.", type.name));
        return std::nullopt;
    case JsonValue::Kind::Integer:
        number = json.AsInteger();
        // Only the type's range is checked here, so a number in range passes without a lookup of
        // its name.
        if (number < type.min || number > type.max)
            reader.Fail(json, fmt::format("Error converting value {} to type '{}'.", number, type.name));
        return number;
    case JsonValue::Kind::String:
        return TryParseInteger(type, json.AsString(), number) ? std::optional(number) : std::nullopt;
    default:
        // Integers were handled above, so a number that gets here is a float.
        const char* token = json.IsNumber()   ? "Float"
                            : json.IsArray()  ? "StartArray"
                            : json.IsObject() ? "StartObject"
                                              : "Boolean";
        reader.Fail(json, fmt::format("Unexpected token {} when parsing enum.", token));
    }
}

// Walks a text of numbers and separators, and throws where it is not as expected.
class Scanner {
public:
    // Only a view is kept, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : _rest(Trim(text)) {}

    // Consumes the separator only if it is there, so the result also tells whether an optional
    // part follows.
    bool Skip(char separator) {
        const bool found = _rest.starts_with(separator);
        _rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // The digit count is not fixed: "5" and "05" read the same. A sign is not accepted; callers
    // take it with Skip first.
    int Number(int max) {
        const int number = ParseNumber<int32_t>(Digits());
        Require(number <= max);
        return number;
    }

    int NumberAfter(char separator, int max) {
        Require(Skip(separator));
        return Number(max);
    }

    // The ticks of an optional ".fffffff".
    int Fraction() {
        // Padding on the right to seven digits turns the fraction into ticks: ".5" becomes
        // "5000000", half a second. No point at all gives 0, but a point without digits throws, as
        // do more than seven digits.
        std::string digits(Skip('.') ? Digits() : "");
        Require(digits.size() <= 7);
        digits.resize(7, '0');
        return ParseNumber<int32_t>(digits);
    }

    void End() const { Require(_rest.empty()); }

    static void Require(bool condition) {
        if (!condition)
            throw InvalidDataError("The text is not in the expected form.");
    }

private:
    std::string_view Digits() {
        const std::string_view digits = _rest.substr(0, _rest.find_first_not_of("0123456789"));
        Require(!digits.empty());
        _rest.remove_prefix(digits.size());
        return digits;
    }

    std::string_view _rest;
};

template <class Vector>
std::string VectorText(const Vector& vector) {
    std::string text;
    for (int i = 0; i < Vector::length(); ++i) {
        // Scaling is done in double to keep the float's precision. Exact halves go to the even
        // neighbour: 0.0625 gives 62.5, then 62, and is saved as 0.062.
        const double rounded = RoundHalfToEven(static_cast<double>(vector[i]) * 1000) / 1000;
        text.append(i > 0 ? ";" : "").append(FormatNumber(rounded, "G"));
    }
    return text;
}

template <class Vector>
Vector ParseVector(std::string_view text) {
    const std::vector<std::string> parts = StringUtils::Split(text, ";");
    Vector vector;
    // Only as many parts as the vector has components are looked at; further ones are ignored.
    for (int i = 0; i < Vector::length(); ++i) {
        std::string number(Trim(At(parts, i)));
        // A comma is a group separator, not a decimal point: "1,234.5" reads as 1234.5.
        std::erase(number, ',');
        // A trailing sign is moved to the front, so "2.5-" is parsed as "-2.5".
        if (number.ends_with('-') || number.ends_with('+'))
            std::ranges::rotate(number, number.end() - 1);
        vector[i] = ParseNumber<float>(number);
    }
    return vector;
}

} // namespace

void TextConverter::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    RequireValueType(type);
    writer.WriteString(ToText(ContentOf(type, field).address));
}

void TextConverter::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const {
    RequireValueType(type);
    // Null leaves the field as it was, whether or not it is optional.
    if (json.IsNull())
        return;
    if (!json.IsString())
        reader.Fail(json, fmt::format("Error parsing {} object: {}", _typeName, json.KindName()));
    try {
        FromText(json.AsString(), PlaceForValue(type, field));
    } catch (const std::exception&) {
        // The first error travels along as the cause, so the reason for the refusal is not lost
        // behind the general message.
        reader.Fail(json, fmt::format("Error parsing {} string: {}", _typeName, json.AsString()),
                    std::current_exception());
    }
}

void TextConverter::RequireValueType(const TypeInfo& field) const {
    // ToText and FromText cast the bare pointer to `T` without a check, so this one must come
    // first. Types are compared by the address of their description. Ticks and milliseconds are
    // both `int64_t`, so it cannot tell a time span field from a date field.
    if (&ValueTypeOf(field) != &_valueType())
        throw JsonException(fmt::format("Expected {} object value", _typeName));
}

std::string JsonConverterTimeSpan::Serialize(const int64_t& ticks) const {
    // Dividing before taking the absolute value keeps INT64_MIN from overflowing. The sign is then
    // taken from `ticks`, since minus half a second has 0 whole seconds. For example,
    // 937,845,000,000 ticks give "1.02:03:04.5000000".
    const int64_t seconds = std::abs(ticks / TicksPerSecond);
    std::string text = ticks < 0 ? "-" : "";
    if (seconds >= SecondsPerDay)
        text += fmt::format("{}.", seconds / SecondsPerDay);
    text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    if (const int64_t fraction = std::abs(ticks % TicksPerSecond); fraction > 0)
        text += fmt::format(".{:07}", fraction);
    return text;
}

int64_t JsonConverterTimeSpan::Deserialize(std::string_view text) const {
    // The limit, 10,675,199 days, keeps the product of days and ticks below within 64 bits.
    constexpr int MaxDays = INT64_MAX / TicksPerSecond / SecondsPerDay;
    Scanner scanner(text);
    const int64_t sign = scanner.Skip('-') ? -1 : 1;
    const size_t colon = text.find(':');
    const bool hasTime = colon != std::string_view::npos;

    int64_t days = 0, seconds = 0, fraction = 0;
    // A point before the first colon ends a day count, while one after it starts the fraction. A
    // text without a colon is days alone, so "5" is five days and "5." is refused.
    if (!hasTime || text.find('.') < colon) {
        days = scanner.Number(MaxDays);
        Scanner::Require(scanner.Skip('.') == hasTime);
    }
    if (hasTime) {
        seconds = scanner.Number(23) * 3600;
        seconds += scanner.NumberAfter(':', 59) * 60;
        // Seconds may be left out, as in "02:03", and a fraction is accepted only after them.
        if (scanner.Skip(':')) {
            seconds += scanner.Number(59);
            fraction = scanner.Fraction();
        }
    }
    scanner.End();

    int64_t ticks = 0;
    // Both parts get their sign before they are added, so that the lowest value, whose positive
    // counterpart does not fit, can be read back.
    Scanner::Require(!__builtin_add_overflow(sign * days * SecondsPerDay * TicksPerSecond,
                                             sign * (seconds * TicksPerSecond + fraction), &ticks));
    return ticks;
}

std::string JsonConverterDateTime::Serialize(const int64_t& milliseconds) const {
    // Times before 1970 are rounded down to the whole second so that the fraction is not negative:
    // -1 gives second -1 and fraction 999, written as 23:59:59.999 on the last day of 1969.
    const int64_t fraction = (milliseconds % 1000 + 1000) % 1000;
    const time_t seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
    tm date{};
    gmtime_r(&seconds, &date);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}Z", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
                       date.tm_hour, date.tm_min, date.tm_sec, fraction > 0 ? fmt::format(".{:03}", fraction) : "");
}

int64_t JsonConverterDateTime::Deserialize(std::string_view text) const {
    Scanner scanner(text);
    tm date{};
    date.tm_year = scanner.Number(9999) - 1900;
    date.tm_mon = scanner.NumberAfter('-', 12) - 1;
    date.tm_mday = scanner.NumberAfter('-', 31);
    date.tm_hour = scanner.NumberAfter('T', 23);
    date.tm_min = scanner.NumberAfter(':', 59);
    date.tm_sec = scanner.NumberAfter(':', 59);
    // The multiplication needs 64 bits, as up to 9,999,999 ticks are multiplied by 1000. Digits
    // beyond milliseconds are cut off: ".1239" gives 123.
    const int64_t fraction = scanner.Fraction() * int64_t{1000} / TicksPerSecond;
    // A positive offset means local time is ahead of UTC, so it is subtracted. The hour may leave
    // its range here, and timegm carries it over: 01:30+02:00 becomes 23:30 of the day before.
    // With neither an offset nor a Z the time is taken as UTC.
    if (const int ahead = scanner.Skip('+') ? 1 : scanner.Skip('-') ? -1 : 0) {
        date.tm_hour -= ahead * scanner.Number(23);
        date.tm_min -= ahead * scanner.NumberAfter(':', 59);
    } else {
        scanner.Skip('Z');
    }
    scanner.End();
    return timegm(&date) * 1000 + fraction;
}

JsonConverterVector2::JsonConverterVector2() : JsonConverter("Vector2") {}

std::string JsonConverterVector2::Serialize(const glm::vec2& vector) const {
    return VectorText(vector);
}

glm::vec2 JsonConverterVector2::Deserialize(std::string_view text) const {
    return ParseVector<glm::vec2>(text);
}

JsonConverterVector3::JsonConverterVector3() : JsonConverter("Vector3") {}

std::string JsonConverterVector3::Serialize(const glm::vec3& vector) const {
    return VectorText(vector);
}

glm::vec3 JsonConverterVector3::Deserialize(std::string_view text) const {
    return ParseVector<glm::vec3>(text);
}

void JsonConverterEnumInt::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    writer.WriteInteger(EnumOf(type).get(ContentOf(type, field).address));
}

void JsonConverterEnumInt::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                void* field) const {
    if (const std::optional<int64_t> number = ReadEnum(reader, json, type))
        EnumOf(type).set(PlaceForValue(type, field), *number);
    else if (json.IsString())
        reader.Fail(json, fmt::format("Error converting value {} to type '{}'.", json.AsString(), EnumOf(type).name));
}

void JsonConverterEnumString::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    writer.WriteString(KeyText(EnumOf(type), ContentOf(type, field).address));
}

void JsonConverterEnumString::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                   void* field) const {
    const std::optional<int64_t> read = ReadEnum(reader, json, type);
    // The fallback also replaces a null read into an optional field. Without a fallback the field
    // is left untouched.
    if (const std::optional<int64_t> number = read ? read : _fallback)
        EnumOf(type).set(PlaceForValue(type, field), *number);
}

void JsonConverterMongo::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    if (!_write)
        return writer.Write(type, field);
    const TypedValue value = ContentOf(type, field);
    const TypeKind kind = value.type->kind;
    const auto* integer =
        kind == TypeKind::Integer || kind == TypeKind::Enum ? &value.type->As<IntegerType>() : nullptr;
    // The lower bound identifies the width and sign of the integer. Enumerations qualify only with
    // the 32-bit range; other widths and unsigned types end in the exception.
    if (integer && integer->min == INT32_MIN)
        writer.WriteRaw(fmt::format("NumberInt({})", integer->get(value.address)));
    else if (kind == TypeKind::Integer && integer->min == INT64_MIN)
        writer.WriteRaw(fmt::format("NumberLong({})", integer->get(value.address)));
    else
        throw JsonException(fmt::format("A {} has no shell notation.", value.type->name));
}

void JsonConverterMongo::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                              void* field) const {
    // Null is skipped, so the field keeps its value; anything else is read in the plain form,
    // whatever `_write` says.
    if (!json.IsNull())
        reader.Read(json, type, field);
}

} // namespace ember::inline json
