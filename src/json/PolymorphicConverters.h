#pragma once

#include "json/CollectionConverters.h"

// Forms for places that hold records of many classes. Each object opens with "__type" and its class's short key, or
// else with "$type". Unlike the plain form they forgive: an object of an unknown or unfit class is silently dropped.
namespace ember::inline json {

// One pointer. It keeps its value when the object is dropped.
class JsonConverterPolymorphic final : public FieldConverter {
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;
};

// A vector, which reading replaces.
class JsonConverterPolymorphicList final : public FieldConverter {
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;
};

using JsonConverterPolymorphicArray = JsonConverterPolymorphicList;

class JsonConverterPolymorphicDictionary : public JsonConverterDictionary {
    void WriteEntry(JsonWriter& writer, const TypeInfo& type, const void* value) const final;
    bool CanReadEntry(const JsonReader& reader, const JsonValue& json, const TypeInfo& type) const final;
    void ReadEntry(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* value) const final;
};

} // namespace ember::inline json
