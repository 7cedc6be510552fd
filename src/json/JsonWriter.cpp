/*
 * Walks a value by its type description and appends JSON to one growing string, with no tree in
 * between. `Write` picks the routine for the kind of type, and the routines for containers call it
 * again for their contents. Commas, line breaks and indents are left to `BeginToken`, which works
 * them out from the depth, from whether the container is still empty and from whether a name came
 * just before. Each name, value and opening bracket must therefore go through it, and each opened
 * container must be closed.
 */
#include "json/JsonWriter.h"

#include "base/JsonValue.h"
#include "json/FieldConverter.h"
#include "json/JsonException.h"
#include "json/JsonTags.h"
#include "json/UntypedValue.h"

#include <fmt/compile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace ember::inline json {
namespace {

template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

bool IsUntyped(const TypeInfo& type) {
    return &type == &TypeOf<UntypedValue>();
}

// Decides which fields without `omitZero` are left out: just those that hold nothing, so a plain 0
// is still written.
bool IsNull(const TypeInfo& type, const void* value) {
    switch (type.kind) {
    case TypeKind::Owner:
    case TypeKind::Handle:
    case TypeKind::Link: return type.isZero(value);
    case TypeKind::Opaque: return IsUntyped(type) && As<UntypedValue>(value).IsNull();
    default: return false;
    }
}

// An empty text or list is not a zero. A record without `==` is one only if it would read back from nothing.
bool IsZero(const TypeInfo& type, const void* value) {
    if (type.kind == TypeKind::String)
        return false;
    if (type.isZero)
        return type.isZero(value);
    if (type.kind != TypeKind::Record)
        return false;
    const auto& record = type.As<RecordType>();
    // A single saved field that is not zero, or that is written even when zero, keeps the whole
    // record in the text.
    return record.omitZeros && std::ranges::all_of(record.fields, [value](const FieldInfo& field) {
               return !field.isSaved || (field.omitZero && IsZero(field.type(), field.In(value)));
           });
}

// The length of the well-formed UTF-8 character that opens `text` with a byte above 127, or 0.
size_t CharacterLength(std::string_view text) {
    // Past the end this gives 0, which is no valid following byte, so a character cut off by the
    // end of the text gets length 0.
    const auto byte = [text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const int lead = byte(0);
    // Four leads narrow the range of the second byte: E0 and F0 to shut out overlong forms, ED
    // surrogates, and F4 anything above U+10FFFF. So E0 80 80 is refused, as 80 is below A0.
    const int low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const int high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (lead < 0xC2 || lead > 0xF4 || byte(1) < low || byte(1) > high)
        return 0;
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    for (size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// How many of the text's first bytes, the whole text or a multiple of eight, are printable ASCII other than a quote or
// a backslash: they need no escape, and are looked at eight at a time.
size_t PlainPrefix(std::string_view text) {
    constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
    // A byte below a space, or of 128 and above, sets its high bit in the first two terms; a quote or a backslash in
    // the others. A borrow only ever marks a byte beyond one that is marked already.
    const auto isPlain = [](uint64_t word) {
        // The xor turns a matching byte into 0, and subtracting 1 from that gives FF, whose high
        // bit survives the mask. `~matches` drops bytes that had their high bit set before.
        const auto has = [word](char byte) {
            const uint64_t matches = word ^ (Ones * static_cast<uint8_t>(byte));
            return (matches - Ones) & ~matches;
        };
        return (((word - Ones * ' ') | word | has('"') | has('\\')) & Highs) == 0;
    };
    size_t i = 0;
    for (uint64_t word; i + 8 <= text.size(); i += 8) {
        // The text may start at any address, so the bytes are copied rather than read through a
        // cast pointer.
        std::memcpy(&word, text.data() + i, 8);
        if (!isPlain(word))
            return i;
    }
    if (i == text.size())
        return i;
    // Bytes that the tail does not fill stay `a`, which is plain, so only real characters decide.
    uint64_t tail = Ones * 'a';
    std::memcpy(&tail, text.data() + i, text.size() - i);
    return isPlain(tail) ? text.size() : i;
}

std::string Escape(unsigned char byte) {
    switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    // One stray byte would make the whole file unreadable, so it becomes the replacement character.
    default: return fmt::format("\\u{:04x}", byte < 0x80 ? byte : 0xFFFD);
    }
}

} // namespace

// An owner gives what it holds under its real type, with a null address when it is empty. Anything
// else stands for itself.
TypedValue ContentOf(const TypeInfo& type, const void* place) {
    return type.kind == TypeKind::Owner ? type.As<OwnerType>().get(place) : TypedValue{&type, const_cast<void*>(place)};
}

// Writes the forms that `JsonReader::ReadKey` takes back.
std::string KeyText(const TypeInfo& type, const void* key) {
    switch (type.kind) {
    case TypeKind::String: return As<std::string>(key);
    case TypeKind::Integer: return std::to_string(type.As<IntegerType>().get(key));
    case TypeKind::Enum: return EnumText(type.As<IntegerType>(), type.As<IntegerType>().get(key));
    default: throw JsonException(fmt::format("A key of type {} needs a converter.", type.name));
    }
}

void JsonWriter::Write(const TypeInfo& type, const void* value) {
    switch (type.kind) {
    case TypeKind::Bool: return WriteRaw(As<bool>(value) ? "true" : "false");
    // As a value an enumeration is written as its number; only as a map key does it get its name.
    case TypeKind::Integer:
    case TypeKind::Enum: return WriteInteger(type.As<IntegerType>().get(value));
    case TypeKind::Float: return WriteReal(As<float>(value));
    case TypeKind::Double: return WriteReal(As<double>(value));
    case TypeKind::String: return WriteString(As<std::string>(value));
    case TypeKind::Record: return WriteRecord(type.As<RecordType>(), value);
    case TypeKind::List: return WriteList(type.As<ListType>(), value);
    case TypeKind::Map: return WriteMap(type.As<MapType>(), value);
    case TypeKind::Owner: return WriteOwned(type.As<OwnerType>(), value);
    default:
        if (!IsUntyped(type))
            throw JsonException(fmt::format("A {} has no saved form.", type.name));
        return WriteUntyped(value);
    }
}

// Handing `Write` the content instead of the owner goes round `WriteOwned`, so no tag appears at
// the top. Owners further in are still tagged.
void JsonWriter::WriteUntagged(const TypeInfo& type, const void* value) {
    if (const TypedValue content = ContentOf(type, value); content.address)
        Write(*content.type, content.address);
    else
        WriteRaw("null");
}

void JsonWriter::WriteRecord(const RecordType& type, const void* record, std::string_view tagName,
                             std::string_view tag) {
    BeginObject();
    // The tag must come before the fields, since the reader accepts it only as the first member.
    if (!tagName.empty()) {
        WriteName(tagName);
        WriteString(tag);
    }
    for (const FieldInfo& field : type.fields) {
        if (!field.isSaved)
            continue;
        const TypeInfo& fieldType = field.type();
        const void* value = field.In(record);
        // This is settled before the name is written, because a name without a value would break
        // the text.
        if (field.omitZero ? IsZero(fieldType, value) : IsNull(fieldType, value))
            continue;
        WriteName(field.savedName);
        if (field.converter)
            field.converter->Write(*this, fieldType, value);
        else
            Write(fieldType, value);
    }
    EndObject();
}

void JsonWriter::WriteOwned(const OwnerType& type, const void* owner) {
    const TypedValue content = type.get(owner);
    if (!content.address)
        return WriteRaw("null");
    // For an untagged object the reader makes the declared class in an empty owner, so only
    // another class needs a tag.
    if (content.type == &type.declared())
        return Write(*content.type, content.address);
    const auto& record = content.type->As<RecordType>();
    WriteRecord(record, content.address, TypeTagName, TypeTagOf(record));
}

void JsonWriter::WriteList(const ListType& type, const void* list) {
    const TypeInfo& element = type.element();
    BeginArray();
    // Unlike fields, elements are never left out: an empty owner becomes null, and the others keep
    // their positions.
    for (size_t i = 0, size = type.size(list); i < size; ++i)
        Write(element, type.at(list, i));
    EndArray();
}

void JsonWriter::WriteMap(const MapType& type, const void* map) {
    BeginObject();
    for (size_t i = 0, size = type.size(map); i < size; ++i) {
        WriteName(KeyText(type.key(), type.keyAt(map, i)));
        Write(type.value(), type.valueAt(map, i));
    }
    EndObject();
}

void JsonWriter::WriteUntyped(const void* value) {
    // What is neither empty nor a record goes back to `Write` under the description of its own
    // type.
    std::visit(
        [this]<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::monostate>)
                WriteRaw("null");
            else if constexpr (std::is_same_v<T, UntypedValue::Record>) // Only a registered type can be read back.
                WriteRecord(*held.type, held.address.get(), TypeTagName,
                            TypeTagOf(TypeRegistry::Get(*held.type->cppType)));
            else
                Write(TypeOf<T>(), &held);
        },
        As<UntypedValue>(value).Value());
}

template <class Real>
void JsonWriter::WriteReal(Real number) {
    // JSON has no numbers for these, and `ReadReal` turns the same three texts back.
    if (!std::isfinite(number))
        return WriteString(std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity");
    char digits[32];
    // The shortest digits that read back to the same number are written, at most 24 characters for
    // a double. A float is formatted as a float, so 0.1f gives `0.1` and not the longer digits of
    // its double.
    const std::string_view token(digits, fmt::format_to(digits, FMT_COMPILE("{}"), number));
    WriteRaw(token);
    // A whole number such as 2 becomes `2.0`, which keeps it apart from an integer. `1e+20` is
    // left alone because of its `e`.
    if (std::ranges::none_of(token, [](char c) { return c == '.' || c == 'e'; }))
        _text += ".0";
}

void JsonWriter::WriteName(std::string_view name) {
    BeginToken();
    AppendQuoted(name);
    _text += ':';
    if (_isIndented)
        _text += ' ';
    // Set last, as `BeginToken` above clears it. The value that follows then gets neither a comma
    // nor a line break.
    _followsName = true;
}

void JsonWriter::WriteString(std::string_view text) {
    BeginToken();
    AppendQuoted(text);
}

void JsonWriter::WriteInteger(int64_t number) {
    const fmt::format_int digits(number);
    WriteRaw({digits.data(), digits.size()});
}

void JsonWriter::WriteRaw(std::string_view token) {
    BeginToken();
    _text += token;
}

void JsonWriter::Open(char bracket) {
    // The limit ends the recursion for a value that holds itself, and also keeps `_depth` within
    // the table in `BreakLine`.
    if (_depth == JsonValue::MaxDepth)
        throw JsonException("The value holds itself, or is nested too deeply to be read back.");
    // The bracket belongs to the outer container, so its comma and indent are due before the depth
    // grows.
    BeginToken();
    _text += bracket;
    ++_depth;
    _isContainerEmpty = true;
}

void JsonWriter::Close(char bracket) {
    // The depth drops first, so the closing bracket lines up with the line that opened it. An
    // empty container closes at once, as `[]`. Clearing the flag also records that the outer
    // container now has content.
    --_depth;
    if (!std::exchange(_isContainerEmpty, false))
        BreakLine();
    _text += bracket;
}

void JsonWriter::BeginToken() {
    if (std::exchange(_followsName, false) || _depth == 0)
        return;
    // In `[1,2]` the 1 finds the flag set and clears it, so the 2 gets a comma.
    if (!std::exchange(_isContainerEmpty, false))
        _text += ',';
    BreakLine();
}

void JsonWriter::BreakLine() {
    // A new line and the indent of the deepest value that can be written, cut to the depth.
    static constexpr auto Indent = [] {
        std::array<char, 1 + 2 * JsonValue::MaxDepth> line{};
        line.fill(' ');
        line[0] = '\n';
        return line;
    }();
    // At depth 2 this appends 5 characters, the line break and four spaces.
    if (_isIndented)
        _text.append(Indent.data(), 1 + 2 * _depth);
}

// Copies the text in runs: `plainFrom` marks where the part not yet copied begins, and only a byte
// that needs an escape ends a run. For `a"b` the run `a` and the escaped quote are appended in the
// loop, and `b` after it.
void JsonWriter::AppendQuoted(std::string_view text) {
    _text += '"';
    size_t plainFrom = 0;
    for (size_t i = PlainPrefix(text); i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Below 128 the length is a truth value: 1 keeps the byte, 0 escapes it. A malformed byte
        // above that gets 0 too.
        const size_t length =
            byte >= 0x80 ? CharacterLength(text.substr(i)) : byte >= ' ' && byte != '"' && byte != '\\';
        if (length > 0) {
            i += length;
        } else {
            _text.append(text.substr(plainFrom, i - plainFrom)).append(Escape(byte));
            // Only the one byte is replaced, and the scan goes on right behind it, so well-formed
            // characters after a stray byte are kept.
            plainFrom = ++i;
        }
    }
    _text += text.substr(plainFrom);
    _text += '"';
}

} // namespace ember::inline json
