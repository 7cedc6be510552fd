#pragma once

#include "base/TypeInfo.h"

namespace ember::inline json {

enum class Formatting { None, Indented };

// Writes described values straight to text, in the saved form (docs/save-file.md). Failures are `JsonException`s.
class JsonWriter {
public:
    explicit JsonWriter(Formatting formatting) : _isIndented(formatting == Formatting::Indented) {}

    std::string TakeText() { return std::move(_text); }

    // A value in a place of type `type`. A record of another class than its place declares is tagged.
    void Write(const TypeInfo& type, const void* value);
    // The same, with no tag at this level.
    void WriteUntagged(const TypeInfo& type, const void* value);
    // An object of the record's fields, after one tag member unless `tagName` is empty.
    void WriteRecord(const RecordType& type, const void* record, std::string_view tagName = {},
                     std::string_view tag = {});

    void BeginObject() { Open('{'); }
    void WriteName(std::string_view name);
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void WriteString(std::string_view text);
    void WriteInteger(int64_t number);
    // Unquoted and unchecked.
    void WriteRaw(std::string_view token);

private:
    void WriteOwned(const OwnerType& type, const void* owner);
    void WriteList(const ListType& type, const void* list);
    void WriteMap(const MapType& type, const void* map);
    void WriteUntyped(const void* value);
    template <class Real>
    void WriteReal(Real number);

    void Open(char bracket);
    void Close(char bracket);
    void BeginToken();
    void BreakLine();
    void AppendQuoted(std::string_view text);

    std::string _text;
    bool _isIndented;
    size_t _depth = 0;
    bool _isContainerEmpty = true;
    bool _followsName = false;
};

// What a place holds: for a pointer or an optional, the value inside, with its real type. Both parts are null for null.
TypedValue ContentOf(const TypeInfo& type, const void* place);

// A text, integer or enumeration key as a member's name.
std::string KeyText(const TypeInfo& type, const void* key);

} // namespace ember::inline json
