#pragma once

#include "base/Describe.h"

namespace ember::inline json {
class JsonReader;
class JsonWriter;
} // namespace ember::inline json

namespace ember::inline base {

class JsonValue;
struct TypeInfo;

// A field's own form in saved data. Converters are shared by all threads, so they keep no state. To attach one:
//
//     DESCRIBE(BlockerState, void, SavedAs("CompletedSlots", _completedSlots, Converter<JsonConverterHashSet>()));
class FieldConverter {
public:
    virtual ~FieldConverter() = default;

    // Never asked for a null field, which is left out.
    virtual void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const = 0;
    // Asked for a JSON null too.
    virtual void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const = 0;
};

// The one converter of a class that is made with these arguments.
template <class Class, auto... Arguments>
const FieldConverter* Converter() {
    static const Class converter{Arguments...};
    return &converter;
}

} // namespace ember::inline base
