/*
 * Saves and loads records whose real class may differ from the one their place declares, by
 * keeping a tag in the object. Writing goes through WriteTagged, which picks the tag from the
 * value's real class. Reading takes two steps: ResolveClass turns the tag back into a class that
 * fits the place, then ReadAs makes the object and fills its fields. The single, list and
 * dictionary converters add only what their kind of place needs around these two paths.
 */
#include "json/PolymorphicConverters.h"

#include "json/JsonException.h"
#include "json/JsonReader.h"
#include "json/JsonTags.h"
#include "json/JsonWriter.h"

namespace ember::inline json {
namespace {

// An owner is judged by the class it declares and any other place by its own type, so both meet
// the same record check.
const RecordType& DeclaredRecord(const TypeInfo& place) {
    const TypeInfo& declared = place.kind == TypeKind::Owner ? place.As<OwnerType>().declared() : place;
    if (declared.kind != TypeKind::Record)
        throw JsonException(fmt::format("A {} is not written as an object, so it cannot be tagged.", declared.name));
    return declared.As<RecordType>();
}

// Reading builds the list by appending, so a list type without `append` is refused, on writing
// too.
const ListType& VectorOf(const TypeInfo& type) {
    if (type.kind != TypeKind::List || !type.As<ListType>().append)
        throw InvalidOperationError("The polymorphic list converter is attached to a {}.", type.name);
    return type.As<ListType>();
}

void WriteTagged(JsonWriter& writer, const TypeInfo& place, const void* value) {
    const RecordType& declared = DeclaredRecord(place);
    const TypedValue content = ContentOf(place, value);
    // For a null the content's type is null as well, so this check must come before the cast
    // below.
    if (!content.address)
        throw JsonException(fmt::format("A null {} cannot be tagged.", declared.name));

    const auto& real = content.type->As<RecordType>();
    // A sealed class goes untagged because ResolveClass takes the declared class there without
    // looking for a tag. Otherwise the short key wins, and the type tag serves classes that have
    // none.
    if (declared.isSealed)
        writer.WriteRecord(real, content.address);
    else if (const std::string_view key = JsonPolymorphBuilder::GetTarget(real); !key.empty())
        writer.WriteRecord(real, content.address, KeyTagName, key);
    else
        writer.WriteRecord(real, content.address, TypeTagName, TypeTagOf(real));
}

// A missing tag and one that is not a string both come back empty, so ResolveClass treats them
// alike.
std::string_view TagIn(const JsonValue& object, std::string_view name) {
    const JsonValue* tag = object.Find(name);
    return tag && tag->IsString() ? tag->AsString() : std::string_view();
}

// The class to make for `json`, or null when it names none that fits the place.
const RecordType* ResolveClass(const JsonReader& reader, const JsonValue& json, const TypeInfo& place) {
    reader.Members(json);
    const RecordType& declared = DeclaredRecord(place);
    // A place that is not an owner holds the record itself, so only the declared class fits and
    // tags are ignored.
    if (declared.isSealed || place.kind != TypeKind::Owner)
        return &declared;
    // An unknown key does not end the search: the type tag is still tried.
    const RecordType* real = JsonPolymorphBuilder::GetClass(TagIn(json, KeyTagName));
    if (!real)
        real = FindByTypeTag(TagIn(json, TypeTagName));
    // ReadAs will create this class inside the place, so it must have a `make` and be the declared
    // class or derive from it.
    return real && real->make && real->IsA(declared) ? real : nullptr;
}

void ReadAs(const JsonReader& reader, const JsonValue& json, const RecordType& real, const TypeInfo& place,
            void* value) {
    reader.ReadFields(json, real, place.kind == TypeKind::Owner ? place.As<OwnerType>().emplace(value, real) : value);
}

} // namespace

void JsonConverterPolymorphic::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    WriteTagged(writer, type, field);
}

void JsonConverterPolymorphic::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                    void* field) const {
    // Null leaves the field as it was, whereas the list converter below empties its list.
    if (json.IsNull())
        return;
    if (const RecordType* real = ResolveClass(reader, json, type))
        ReadAs(reader, json, *real, type, field);
}

void JsonConverterPolymorphicList::Write(JsonWriter& writer, const TypeInfo& type, const void* field) const {
    const ListType& list = VectorOf(type);
    writer.BeginArray();
    for (size_t i = 0, size = list.size(field); i < size; ++i)
        WriteTagged(writer, list.element(), list.at(field, i));
    writer.EndArray();
}

void JsonConverterPolymorphicList::Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type,
                                        void* field) const {
    const ListType& list = VectorOf(type);
    // Clearing comes before the null test, so a null gives an empty list.
    list.clear(field);
    if (json.IsNull())
        return;
    for (const JsonValue& item : reader.Elements(json)) {
        // The element is appended only once its class is known, so a dropped item leaves no gap:
        // three items with an unknown second one give a list of two.
        if (const RecordType* real = ResolveClass(reader, item, list.element()))
            ReadAs(reader, item, *real, list.element(), list.append(field));
    }
}

void JsonConverterPolymorphicDictionary::WriteEntry(JsonWriter& writer, const TypeInfo& type, const void* value) const {
    WriteTagged(writer, type, value);
}

bool JsonConverterPolymorphicDictionary::CanReadEntry(const JsonReader& reader, const JsonValue& json,
                                                      const TypeInfo& type) const {
    return ResolveClass(reader, json, type) != nullptr;
}

// Call this only after CanReadEntry has returned true for the same `json` and `type`, since the
// resolved class is used without a null check.
void JsonConverterPolymorphicDictionary::ReadEntry(const JsonReader& reader, const JsonValue& json,
                                                   const TypeInfo& type, void* value) const {
    ReadAs(reader, json, *ResolveClass(reader, json, type), type, value);
}

} // namespace ember::inline json
