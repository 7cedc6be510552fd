/*
 * Parses a text into a tree once, then walks the tree and a type description side by side to fill
 * a value in memory. `Read` picks the routine for the kind of type, and the routines for
 * containers call it again for their contents, so the recursion follows the data. Record members
 * pass through `ReadField`, where a field's converter can take over and call back into the reader.
 * An exception may leave the value partly filled. The text itself is kept to work out line and
 * position once something has failed.
 */
#include "json/JsonReader.h"

#include "json/FieldConverter.h"
#include "json/JsonException.h"
#include "json/JsonTags.h"
#include "json/UntypedValue.h"

#include <algorithm>
#include <limits>

namespace ember::inline json {
namespace {

// Keeps the parser's error as the inner exception. There is no tree to search yet, so no location
// is added here.
JsonValue Parse(std::string_view text) {
    try {
        return JsonValue::Parse(text);
    } catch (const InvalidDataError& error) {
        throw JsonException(error.what(), std::current_exception());
    }
}

// Reading keeps no path and the tree no positions. Both are worked out afterwards, for the one value that failed.
class Locator {
public:
    static JsonLocation Locate(std::string_view text, const JsonValue& root, const JsonValue& target) {
        Locator locator;
        if (locator.FindPath(root, target))
            locator.FindPosition(text);
        return locator._location;
    }

private:
    // Walks depth first in the order of the text and counts one token for each name and each
    // value, which tells `FindPosition` how far to scan. In `{"a":[5,7]}` the 7 is token 5, after
    // the object, the name, the array and the 5, and its path is `a[1]`.
    bool FindPath(const JsonValue& json, const JsonValue& target) {
        ++_tokenCount;
        if (&json == &target)
            return true;
        std::string& path = _location.path;
        const size_t length = path.size();
        if (json.IsArray()) {
            for (size_t i = 0; i < json.AsArray().size(); ++i) {
                path += fmt::format("[{}]", i);
                if (FindPath(json.AsArray()[i], target))
                    return true;
                path.resize(length);
            }
        } else if (json.IsObject()) {
            for (const JsonMember& member : json.AsObject()) {
                ++_tokenCount;
                path.append(length > 0 ? "." : "").append(member.name);
                if (FindPath(member.value, target))
                    return true;
                path.resize(length);
            }
        }
        return false;
    }

    // The position is that of the token's last character. The text has been parsed, so it is well formed.
    void FindPosition(std::string_view text) {
        // Closing brackets are passed over like separators, since `FindPath` counts no token for
        // them.
        constexpr std::string_view Between = " \t\r\n,:]}";
        // A byte order mark would otherwise be taken for part of the first token and shift the
        // positions on the first line.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        size_t end = 0;
        for (size_t i = 0; i < _tokenCount; ++i) {
            end = text.find_first_not_of(Between, end);
            if (text[end] == '"') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the text.
                for (++end; text[end] != '"';)
                    end += text[end] == '\\' ? 2 : 1;
                ++end;
            } else if (text[end] == '{' || text[end] == '[') {
                ++end;
            } else {
                // A number or word that ends the text has no separator after it, so `npos` is cut
                // to the size.
                end = std::min(text.find_first_of(Between, end), text.size());
            }
        }
        const std::string_view before = text.substr(0, end);
        _location.line = static_cast<int>(std::ranges::count(before, '\n')) + 1;
        // On the first line `rfind` gives `npos`, and adding 1 wraps it to 0. For the 7 in
        // `{"a":7}` that leaves `end`, 6, which is its position counted from 1.
        _location.position = static_cast<int>(end - (before.rfind('\n') + 1));
    }

    JsonLocation _location;
    // Names and values up to the target, in the order of the text.
    size_t _tokenCount = 0;
};

// Members nearly always come in the order of the fields, so the search goes on from the last find.
const FieldInfo* FindField(const RecordType& type, std::string_view savedName, size_t& next) {
    const size_t count = type.fields.size();
    for (size_t tried = 0; tried < count; ++tried) {
        // Wraps round to the first field, so each one is tried at most once wherever the search
        // starts. After a find `next` stands just behind it. With fields a, b, c and the names c,
        // a, the first search takes three tries and the second wraps and takes one.
        next = next < count ? next : 0;
        const FieldInfo& field = type.fields[next++];
        if (field.isSaved && field.savedName == savedName)
            return &field;
    }
    return nullptr;
}

} // namespace

JsonReader::JsonReader(std::string_view text) : _text(text), _root(Parse(text)) {}

// A JSON null leaves a text as it was and resets an owner, but fails for numbers, truth values and
// records. Elements and map values get here without the null check that `ReadField` makes.
void JsonReader::Read(const JsonValue& json, const TypeInfo& type, void* value) const {
    switch (type.kind) {
    case TypeKind::Bool:
        if (json.GetKind() != JsonValue::Kind::Bool)
            FailKind(json, "true or false");
        *static_cast<bool*>(value) = json.AsBool();
        return;
    case TypeKind::Integer:
    case TypeKind::Enum: return ReadInteger(json, type.As<IntegerType>(), value);
    case TypeKind::Float: *static_cast<float*>(value) = static_cast<float>(ReadReal(json)); return;
    case TypeKind::Double: *static_cast<double*>(value) = ReadReal(json); return;
    case TypeKind::String:
        if (json.IsString())
            *static_cast<std::string*>(value) = json.AsString();
        else if (!json.IsNull())
            FailKind(json, "a text");
        return;
    case TypeKind::Record:
        // A record held in place cannot change its class, so its tag may be absent but must not
        // name another one.
        if (const RecordType* tagged = TaggedType(json); tagged && tagged != &type)
            Fail(json, fmt::format("A {} cannot stand in the place of a {}", tagged->name, type.name));
        return ReadFields(json, type.As<RecordType>(), value);
    case TypeKind::List: return ReadList(json, type.As<ListType>(), value);
    case TypeKind::Map: return ReadMap(json, type.As<MapType>(), value);
    case TypeKind::Owner: return ReadOwned(json, type.As<OwnerType>(), value);
    default:
        // Handles and links end up here as well and are refused.
        if (&type != &TypeOf<UntypedValue>())
            Fail(json, fmt::format("A {} has no saved form", type.name));
        return ReadUntyped(json, value);
    }
}

// Fields that the object does not name keep what they held. `next` belongs to this one object, so
// a nested record starts a search of its own.
void JsonReader::ReadFields(const JsonValue& json, const RecordType& type, void* record) const {
    size_t next = 0;
    for (const JsonMember& member : Members(json)) {
        if (const FieldInfo* field = FindField(type, member.name, next))
            ReadField(member.value, *field, field->In(record));
    }
}

void JsonReader::ReadField(const JsonValue& json, const FieldInfo& field, void* value) const {
    const TypeInfo& type = field.type();
    // This comes before the null check because converters are asked for a JSON null too, and may
    // empty the field on it.
    if (field.converter)
        return field.converter->Read(*this, json, type, value);
    if (json.IsNull())
        return;
    // Lists are read by appending, so a field marked `isArray` is emptied first. With {1, 2} in
    // place and `[3]` in the text, such a field ends as {3}, while an unmarked one ends as {1, 2,
    // 3}.
    if (field.isArray && type.kind == TypeKind::List && type.As<ListType>().clear)
        type.As<ListType>().clear(value);
    Read(json, type, value);
}

void JsonReader::ReadKey(const JsonMember& member, const TypeInfo& type, void* key) const {
    if (type.kind == TypeKind::String) {
        *static_cast<std::string*>(key) = member.name;
        return;
    }
    int64_t number = 0;
    // The kind must be tested first, as only these two kinds may be viewed as an `IntegerType`. A
    // name is no value in the tree, so the failure is placed at the member's value instead.
    if ((type.kind != TypeKind::Integer && type.kind != TypeKind::Enum) ||
        !TryParseInteger(type.As<IntegerType>(), member.name, number))
        Fail(member.value, fmt::format("Could not convert '{}' to a key of type {}", member.name, type.name));
    type.As<IntegerType>().set(key, number);
}

void JsonReader::ReadInteger(const JsonValue& json, const IntegerType& type, void* value) const {
    if (json.GetKind() != JsonValue::Kind::Integer)
        FailKind(json, "a whole number");
    // The upper half of an unsigned 64-bit field is saved as negative numbers, which no parser turns into doubles.
    const bool takesAny = type.max == std::numeric_limits<int64_t>::max();
    // With a range of 0 to 255, 256 fails. An enumeration takes any number within its range,
    // whether or not a member has it.
    const int64_t number = json.AsInteger();
    if (!takesAny && (number < type.min || number > type.max))
        Fail(json, fmt::format("{} is not between {} and {}", number, type.min, type.max));
    type.set(value, number);
}

double JsonReader::ReadReal(const JsonValue& json) const {
    using Limits = std::numeric_limits<double>;
    if (json.IsNumber())
        return json.AsDouble();
    // JSON has no numbers for these three, so the writer saves them as texts.
    if (json.IsString()) {
        if (json.AsString() == "NaN")
            return Limits::quiet_NaN();
        if (json.AsString() == "Infinity")
            return Limits::infinity();
        if (json.AsString() == "-Infinity")
            return -Limits::infinity();
    }
    FailKind(json, "a number");
}

void JsonReader::ReadList(const JsonValue& json, const ListType& type, void* list) const {
    // A collection that was written with a tag keeps its elements under this name.
    const JsonValue* tagged = json.Find("$values");
    const JsonValue::Elements& elements = Elements(tagged ? *tagged : json);
    const TypeInfo& elementType = type.element();
    // A list without `clear` has a fixed size and is filled by index, so a longer array would run
    // past its end.
    if (!type.clear && elements.size() != type.size(list))
        Fail(json, fmt::format("Expected {} elements, found {}", type.size(list), elements.size()));

    for (size_t i = 0; i < elements.size(); ++i) {
        // A set is given its elements finished, so each is read into a fresh object first. Reusing
        // one object would carry over members that the next element does not name.
        if (type.isSet) {
            const std::shared_ptr<void> element = elementType.makeShared();
            Read(elements[i], elementType, element.get());
            type.insert(list, element.get());
        } else {
            Read(elements[i], elementType, type.append ? type.append(list) : const_cast<void*>(type.at(list, i)));
        }
    }
}

void JsonReader::ReadMap(const JsonValue& json, const MapType& type, void* map) const {
    const std::shared_ptr<void> key = type.key().makeShared();
    for (const JsonMember& member : Members(json)) {
        ReadKey(member, type.key(), key.get());
        // The size tells whether the key was new. A value that was there already is set back to
        // its default first, because `Read` only fills in: with `{"a":[1]}` read over a map whose
        // a holds [9], the entry ends as [1] and not as [9, 1].
        const size_t sizeBefore = type.size(map);
        void* value = type.findOrAdd(map, key.get());
        if (type.size(map) == sizeBefore)
            CopyValue(type.value(), value, type.value().makeShared().get());
        Read(member.value, type.value(), value);
    }
}

void JsonReader::ReadOwned(const JsonValue& json, const OwnerType& type, void* owner) const {
    if (json.IsNull())
        return type.reset(owner);
    const TypeInfo& declared = type.declared();
    // There is no class to choose here, so the content is made anew as the declared type.
    if (declared.kind != TypeKind::Record || type.isOptional)
        return Read(json, declared, type.emplace(owner, declared));

    const RecordType* tagged = TaggedType(json);
    // An object of the right class is filled in where it is, so members missing from the text keep
    // their values. Without a tag, whatever class is held counts as right.
    if (const TypedValue held = type.get(owner); held.address && (!tagged || tagged == held.type))
        return ReadFields(json, held.type->As<RecordType>(), held.address);

    const auto& place = declared.As<RecordType>();
    const RecordType& real = tagged ? *tagged : place;
    // A sealed place takes its own class alone, others take derived classes too. This test and the
    // next come before `emplace`, so a refused class leaves the owner as it was.
    if (place.isSealed ? &real != &place : !real.IsA(place))
        Fail(json, fmt::format("A {} cannot stand in the place of a {}", real.name, place.name));
    if (!real.make)
        Fail(json, fmt::format("Could not create an instance of the abstract type {}", real.name));
    ReadFields(json, real, type.emplace(owner, real));
}

void JsonReader::ReadUntyped(const JsonValue& json, void* value) const {
    auto& untyped = *static_cast<UntypedValue*>(value);
    if (untyped.ReadContent(json))
        return;
    // Components and assets are registered too, but a save must never make one.
    const RecordType* type = TaggedType(json);
    if (!type || !type->make || type->toObject)
        FailKind(json, "a plain value or a tagged record");
    const std::shared_ptr<void> record = type->makeShared();
    ReadFields(json, *type, record.get());
    untyped = UntypedValue(UntypedValue::Record{type, record});
}

// Null means untagged; a tag with an unknown name fails. The tag counts only as the first member,
// where the writer puts it, so `{"a":1,"$type":"X"}` is untagged.
const RecordType* JsonReader::TaggedType(const JsonValue& json) const {
    const JsonValue::Members& members = Members(json);
    if (members.empty() || members.front().name != TypeTagName)
        return nullptr;
    const JsonValue& tag = members.front().value;
    if (!tag.IsString())
        FailKind(tag, "a type's name");
    const RecordType* type = FindByTypeTag(tag.AsString());
    if (!type)
        Fail(tag, fmt::format("Could not resolve the type '{}'", tag.AsString()));
    return type;
}

const JsonValue::Elements& JsonReader::Elements(const JsonValue& json) const {
    if (!json.IsArray())
        FailKind(json, "a list");
    return json.AsArray();
}

const JsonValue::Members& JsonReader::Members(const JsonValue& json) const {
    if (!json.IsObject())
        FailKind(json, "an object");
    return json.AsObject();
}

void JsonReader::Fail(const JsonValue& at, const std::string& message, std::exception_ptr inner) const {
    throw JsonException(message, Locator::Locate(_text, _root, at), std::move(inner));
}

void JsonReader::FailKind(const JsonValue& json, std::string_view expected) const {
    Fail(json, fmt::format("Expected {}, found {}", expected, json.KindName()));
}

} // namespace ember::inline json
