/*
 * Converts sets, dictionaries and keyed lists between JSON and fields known only through their
 * TypeInfo, so elements are made, read and stored through untyped pointers. Each Read clears the
 * field before it looks at the JSON, so a null leaves it empty and not with its old content.
 * JsonConverterDictionary keeps the loops and leaves names, keys and entries to small methods;
 * JsonConverterEnumDictionary has its own ReadKey. MappedListConverter writes just the values, as
 * an array, and gets the keys back from them through KeyOf.
 */
#include "json/CollectionConverters.h"

#include "base/Log.h"
#include "json/JsonException.h"
#include "json/JsonReader.h"
#include "json/JsonTags.h"
#include "json/JsonWriter.h"

namespace ember::inline json {
namespace {

// A wrong field type is a mistake in the program and not in the JSON, hence an error that names
// the type and no position in the text.
const MapType& MapOf(const TypeInfo& type) {
    if (type.kind != TypeKind::Map)
        throw InvalidOperationError("A dictionary converter is attached to a {}.", type.name);
    return type.As<MapType>();
}

// Returns the place for the key's value. findOrAdd does not tell whether the key was there, but
// the size does: 3 before and 3 after means a duplicate, which is reported as a failure before the
// earlier value can be overwritten.
void* AddEntry(const JsonReader& reader, const JsonValue& json, const MapType& type, void* map, const void* key) {
    const size_t sizeBefore = type.size(map);
    void* value = type.findOrAdd(map, key);
    if (type.size(map) == sizeBefore)
        reader.Fail(json, "An item with the same key has already been added");
    return value;
}

// An empty owner has no content address, so it is caught here before any of the value is written.
void WriteRequired(JsonWriter& writer, const TypeInfo& type, const void* value) {
    if (!ContentOf(type, value).address)
        throw JsonException("A dictionary's value cannot be null.");
    writer.WriteUntagged(type, value);
}

} // namespace

void JsonConverterHashSet::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    writer.Write(type, field);
}

void JsonConverterHashSet::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                void* field) const {
    if (type.kind != TypeKind::List || !type.As<ListType>().isSet)
        throw InvalidOperationError("The set converter is attached to a {}.", type.name);
    const auto& set = type.As<ListType>();
    set.clear(field);
    if (json.IsNull())
        return;

    const TypeInfo& elementType = set.element();
    // Null strings and owners are left out of the set. For other element types a null goes on to
    // reader.Read, which decides what it means.
    const bool hasNull = elementType.kind == TypeKind::String || elementType.kind == TypeKind::Owner;
    for (const JsonValue& item : reader.Elements(json)) {
        if (hasNull && item.IsNull())
            continue;
        // A fresh element for each item keeps what one item has set from showing through in the
        // next.
        const std::shared_ptr<void> element = elementType.makeShared();
        reader.Read(item, elementType, element.get());
        set.insert(field, element.get());
    }
}

void JsonConverterDictionary::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    const MapType& map = MapOf(type);
    writer.BeginObject();
    for (size_t i = 0, size = map.size(field); i < size; ++i) {
        writer.WriteName(NameOf(map.key(), map.keyAt(field, i)));
        WriteEntry(writer, map.value(), map.valueAt(field, i));
    }
    writer.EndObject();
}

void JsonConverterDictionary::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                   void* field) const {
    const MapType& map = MapOf(type);
    map.clear(field);
    if (json.IsNull())
        return;

    // One key object serves the whole loop, so ReadKey has to set it anew for each member that it
    // accepts.
    const std::shared_ptr<void> key = map.key().makeShared();
    for (const JsonMember& member : reader.Members(json)) {
        // The order matters: the value is checked, then the key is read, and only then does
        // AddEntry make a place. A skipped member therefore leaves no empty entry behind.
        if (CanReadEntry(reader, member.value, map.value()) && ReadKey(reader, member, map.key(), key.get()))
            ReadEntry(reader, member.value, map.value(), AddEntry(reader, member.value, map, field, key.get()));
    }
}

std::string JsonConverterDictionary::NameOf(const TypeInfo& type, const void* key) const {
    return KeyText(type, key);
}

bool JsonConverterDictionary::ReadKey(const JsonReader& reader, const JsonMember& member, const TypeInfo& type,
                                      void* key) const {
    reader.ReadKey(member, type, key);
    return true;
}

void JsonConverterDictionary::WriteEntry(JsonWriter& writer, const TypeInfo& type, const void* value) const {
    WriteRequired(writer, type, value);
}

bool JsonConverterDictionary::CanReadEntry(const JsonReader&, const JsonValue& json, const TypeInfo& type) const {
    // A null entry could never be written again.
    return !json.IsNull() || type.kind != TypeKind::Owner;
}

void JsonConverterDictionary::ReadEntry(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                        void* value) const {
    reader.Read(json, type, value);
}

bool JsonConverterEnumDictionary::ReadKey(const JsonReader&, const JsonMember& member, const TypeInfo& type,
                                          void* key) const {
    int64_t number = 0;
    // The kind is tested first because the cast to IntegerType is meant for enums. Letter case is
    // ignored, so "Red" and "red" give the same key, and AddEntry reports the second as a
    // duplicate.
    if (type.kind != TypeKind::Enum ||
        !TryParseInteger(type.As<IntegerType>(), member.name, number, LetterCase::Ignored)) {
        Log::Error("[JsonConverterEnumDictionary] Unable to parse enum value {} of type {}", member.name, type.name);
        // Returning false makes the caller skip this member, so one unknown name does not cost the
        // rest of the dictionary.
        return false;
    }
    type.As<IntegerType>().set(key, number);
    return true;
}

// The keys are not written, so each value has to carry what KeyOf needs to find its key again.
void MappedListConverter::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    const MapType& map = MapOf(type);
    writer.BeginArray();
    for (size_t i = 0, size = map.size(field); i < size; ++i)
        WriteRequired(writer, map.value(), map.valueAt(field, i));
    writer.EndArray();
}

void MappedListConverter::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                               void* field) const {
    const MapType& map = MapOf(type);
    map.clear(field);
    if (json.IsNull())
        return;

    const TypeInfo& entryType = map.value();
    for (const JsonValue& item : reader.Elements(json)) {
        // A null item has no content to take a key from.
        if (item.IsNull())
            continue;
        // The entry is read into a temporary first: its key comes out of its content, and the map
        // can make a place only once the key is known.
        const std::shared_ptr<void> entry = entryType.makeShared();
        reader.Read(item, entryType, entry.get());
        const std::string key = KeyOf(ContentOf(entryType, entry.get()).address);
        // The key is passed as an untyped pointer to a std::string, so the map has to be keyed by
        // std::string.
        CopyValue(entryType, AddEntry(reader, item, map, field, &key), entry.get());
    }
}

} // namespace ember::inline json
