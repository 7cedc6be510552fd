#pragma once

#include "base/JsonValue.h"
#include "base/TypeInfo.h"

namespace ember::inline json {

// Parses saved data and reads it into described values (docs/save-file.md). The text must outlive the reader.
// Every failure is a `JsonException` that says where in the text it lies.
class JsonReader {
public:
    explicit JsonReader(std::string_view text);

    const JsonValue& Root() const { return _root; }

    // Fills what is there: a record member by member, a list or set by appending, a map by key.
    void Read(const JsonValue& json, const TypeInfo& type, void* value) const;
    // The members of an object, whatever it is tagged as. Unknown ones are skipped.
    void ReadFields(const JsonValue& json, const RecordType& type, void* record) const;
    // A text, integer or enumeration key from a member's name.
    void ReadKey(const JsonMember& member, const TypeInfo& type, void* key) const;

    const JsonValue::Elements& Elements(const JsonValue& json) const;
    const JsonValue::Members& Members(const JsonValue& json) const;

    // `at` is a value within the root.
    [[noreturn]] void Fail(const JsonValue& at, const std::string& message, std::exception_ptr inner = nullptr) const;

private:
    void ReadField(const JsonValue& json, const FieldInfo& field, void* value) const;
    void ReadInteger(const JsonValue& json, const IntegerType& type, void* value) const;
    double ReadReal(const JsonValue& json) const;
    void ReadList(const JsonValue& json, const ListType& type, void* list) const;
    void ReadMap(const JsonValue& json, const MapType& type, void* map) const;
    void ReadOwned(const JsonValue& json, const OwnerType& type, void* owner) const;
    void ReadUntyped(const JsonValue& json, void* value) const;
    const RecordType* TaggedType(const JsonValue& json) const;
    [[noreturn]] void FailKind(const JsonValue& json, std::string_view expected) const;

    std::string_view _text;
    JsonValue _root;
};

} // namespace ember::inline json
