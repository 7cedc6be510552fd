#pragma once

#include "base/TypeOf.h"
#include "foundation/Version.h"
#include "json/FieldConverter.h"

#include <glm/fwd.hpp>

// Forms of their own for single values. Each fits a field of its type, or an optional one.
namespace ember::inline json {

// What `JsonConverter<T>` does without knowing `T`.
class TextConverter : public FieldConverter {
protected:
    TextConverter(TypeGetter valueType, std::string_view typeName) : _valueType(valueType), _typeName(typeName) {}

private:
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const final;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const final;
    void RequireValueType(const TypeInfo& field) const;

    virtual std::string ToText(const void* value) const = 0;
    virtual void FromText(std::string_view text, void* value) const = 0;

    TypeGetter _valueType;
    std::string_view _typeName;
};

// The base of converters that save a `T` as one text.
template <class T>
class JsonConverter : public TextConverter {
public:
    virtual std::string Serialize(const T& value) const = 0;
    // Throws for a text that it cannot read.
    virtual T Deserialize(std::string_view text) const = 0;

protected:
    explicit JsonConverter(std::string_view typeName) : TextConverter(&TypeOf<T>, typeName) {}

private:
    std::string ToText(const void* value) const final { return Serialize(*static_cast<const T*>(value)); }
    void FromText(std::string_view text, void* value) const final { *static_cast<T*>(value) = Deserialize(text); }
};

// A count of 100-nanosecond ticks as "[-][d.]hh:mm:ss[.fffffff]".
struct JsonConverterTimeSpan final : JsonConverter<int64_t> {
    JsonConverterTimeSpan() : JsonConverter("TimeSpan") {}
    std::string Serialize(const int64_t& ticks) const override;
    int64_t Deserialize(std::string_view text) const override;
};

// Milliseconds since the Unix epoch as ISO 8601 text in UTC. Any offset is read.
struct JsonConverterDateTime final : JsonConverter<int64_t> {
    JsonConverterDateTime() : JsonConverter("DateTime") {}
    std::string Serialize(const int64_t& milliseconds) const override;
    int64_t Deserialize(std::string_view text) const override;
};

// "1.5;-2.25": the components, rounded to three decimals.
struct JsonConverterVector2 final : JsonConverter<glm::vec2> {
    JsonConverterVector2();
    std::string Serialize(const glm::vec2& vector) const override;
    glm::vec2 Deserialize(std::string_view text) const override;
};

struct JsonConverterVector3 final : JsonConverter<glm::vec3> {
    JsonConverterVector3();
    std::string Serialize(const glm::vec3& vector) const override;
    glm::vec3 Deserialize(std::string_view text) const override;
};

struct JsonConverterVersion final : JsonConverter<Version> {
    JsonConverterVersion() : JsonConverter("Version") {}
    std::string Serialize(const Version& version) const override { return version.ToString(); }
    Version Deserialize(std::string_view text) const override { return Version::Parse(text); }
};

// Writes an enumeration's number. Reads that, or its name.
class JsonConverterEnumInt final : public FieldConverter {
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;
};

// Writes an enumeration's name. A name that it cannot read gives the fallback, or without one no value.
class JsonConverterEnumString final : public FieldConverter {
public:
    JsonConverterEnumString() = default;
    template <DescribedEnum Enum>
    explicit JsonConverterEnumString(Enum fallback) : _fallback(static_cast<int64_t>(fallback)) {}

private:
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;

    std::optional<int64_t> _fallback;
};

// With `write` set, integers in a document database's shell notation, NumberInt(5), which is not JSON.
// It takes no part in reading.
class JsonConverterMongo final : public FieldConverter {
public:
    explicit JsonConverterMongo(bool write) : _write(write) {}

private:
    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;

    bool _write;
};

} // namespace ember::inline json
