#pragma once

#include "base/Delegate.h"
#include "base/JsonValue.h"
#include "base/TypeInfo.h"

namespace ember::inline engine {

// Reads one file's authored JSON into described values. Whatever goes wrong, in it or in a type's own reading code,
// leaves as a `ContentError` that names the file and the field. Fields that the JSON lacks keep their values.
class ContentReader {
public:
    // Told of each handle field, with the name that it is to point at. Without it handles are an error.
    using HandleSink = Delegate<void(const ReferenceType& type, void* handle, const std::string& name)>;

    explicit ContentReader(std::string file) : _file(std::move(file)) {}

    void Read(const TypeInfo& type, void* value, const JsonValue& json);
    void SetHandleSink(HandleSink sink) { _handleSink = std::move(sink); }

    // Runs `read` with `field` added to the place that errors name.
    template <class Function>
    void Within(std::string_view field, Function&& read) {
        const size_t outer = Enter(field);
        try {
            read();
        } catch (const std::exception& error) {
            Rethrow(error);
        }
        _place.resize(outer);
    }

    const std::string& Place() const { return _place; }
    [[noreturn]] void Fail(std::string_view reason) const;

private:
    size_t Enter(std::string_view field);
    [[noreturn]] void Rethrow(const std::exception& error) const;

    void ReadInteger(const IntegerType& type, void* value, const JsonValue& json) const;
    void ReadRecord(const RecordType& type, void* record, const JsonValue& json);
    void ReadFieldsInOrder(const RecordType& type, void* record, const JsonValue::Elements& elements);
    void ReadList(const ListType& type, void* list, const JsonValue& json);
    void ReadMap(const MapType& type, void* map, const JsonValue& json);
    void ReadOwner(const OwnerType& type, void* owner, const JsonValue& json);
    void ReadReference(const ReferenceType& type, void* reference, const JsonValue& json) const;

    std::string _file;
    std::string _place;
    HandleSink _handleSink;
};

} // namespace ember::inline engine
