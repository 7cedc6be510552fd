#pragma once

#include "base/JsonValue.h"
#include "json/FieldConverter.h"

#include <concepts>
#include <string>

// Forms of their own for sets and maps. Reading replaces what the field held, and a JSON null leaves it empty.
namespace ember::inline json {

// An `OrderedSet` as an array. Null elements are skipped.
class JsonConverterHashSet final : public FieldConverter {
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;
};

// An `OrderedMap` with text or integer keys as an object. Values are never tagged and never null, and no key repeats.
class JsonConverterDictionary : public FieldConverter {
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const final;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const final;

    virtual std::string NameOf(const TypeInfo& type, const void* key) const;
    // False skips the entry.
    virtual bool ReadKey(const JsonReader& reader, const JsonMember& member, const TypeInfo& type, void* key) const;
    virtual void WriteEntry(JsonWriter& writer, const TypeInfo& type, const void* value) const;
    // False skips the entry.
    virtual bool CanReadEntry(const JsonReader& reader, const JsonValue& json, const TypeInfo& type) const;
    virtual void ReadEntry(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* value) const;
};

using JsonConverterIntDictionary = JsonConverterDictionary;

// Enumeration keys, read in any letter case. A name that is no member is logged and skipped.
class JsonConverterEnumDictionary final : public JsonConverterDictionary {
    bool ReadKey(const JsonReader& reader, const JsonMember& member, const TypeInfo& type, void* key) const override;
};

template <class T>
concept IStringConvertible = requires(const T& value, std::string_view text) {
    { value.ToString() } -> std::convertible_to<std::string>;
    { T::FromString(text) } -> std::same_as<T>;
};

// A dictionary converter for keys with a text form of their own.
template <IStringConvertible Key, std::derived_from<JsonConverterDictionary> Dictionary = JsonConverterDictionary>
class JsonConverterKeyedBy final : public Dictionary {
    std::string NameOf(const TypeInfo&, const void* key) const override {
        return static_cast<const Key*>(key)->ToString();
    }
    bool ReadKey(const JsonReader&, const JsonMember& member, const TypeInfo&, void* key) const override {
        *static_cast<Key*>(key) = Key::FromString(member.name);
        return true;
    }
};

template <class T>
concept IMappedListEntry = requires(const T& entry) {
    { entry.Key() } -> std::convertible_to<std::string>;
};

class MappedListConverter : public FieldConverter {
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const final;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const final;

    virtual std::string KeyOf(const void* entry) const = 0;
};

// An `OrderedMap<std::string, Entry>` as an array of the entries, which carry their own keys.
template <IMappedListEntry Entry>
class JsonConverterMappedList final : public MappedListConverter {
    std::string KeyOf(const void* entry) const override { return static_cast<const Entry*>(entry)->Key(); }
};

} // namespace ember::inline json
