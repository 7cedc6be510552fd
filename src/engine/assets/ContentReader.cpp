/*
 * Fills described C++ objects from JSON, led by their type information. Read picks a method by the
 * kind of type, and the methods for records, lists, maps and owners call Read again for what they
 * contain. Along the way `_place` grows into the path of the current value, so that Fail can say
 * where in the file a mistake is. Links load their assets through the catalogue, which may start
 * another reader for another file.
 */
#include "engine/assets/ContentReader.h"

#include "engine/assets/AssetCatalogue.h"

#include <charconv>

namespace ember::inline engine {
namespace {

// Members that speak to the catalogue or the reader, and "$note", which is for people.
bool IsDirective(std::string_view name) {
    return name == "$type" || name == "$name" || name == "$assets" || name == "$note";
}

std::string FieldNames(const RecordType& type) {
    std::string names;
    for (const FieldInfo& field : type.fields)
        names += (names.empty() ? "" : ", ") + field.contentName;
    return names;
}

// A member's name as the value of a map's key.
JsonValue KeyValue(const TypeInfo& keyType, const std::string& name) {
    int64_t number = 0;
    const char* end = name.data() + name.size();
    // The whole name must be a number: "12" becomes 12, but "12a" stays text.
    if (keyType.kind == TypeKind::Integer && !name.empty() && std::from_chars(name.data(), end, number).ptr == end)
        return JsonValue(number);
    return JsonValue(name);
}

// An error's text ends at its first NUL, and a name or value may hold one.
std::string WithoutNul(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\0')
            shown += "\\u0000";
        else
            shown += c;
    }
    return shown;
}

} // namespace

// Entering "States", "[2]" and "Clip" in turn gives "States[2].Clip". The returned length is what
// `_place` must be cut back to on leaving.
size_t ContentReader::Enter(std::string_view field) {
    const size_t outer = _place.size();
    if (outer > 0 && !field.starts_with('['))
        _place += '.';
    _place += field;
    return outer;
}

void ContentReader::Fail(std::string_view reason) const {
    throw ContentError("{}: {}{}{}", _file, WithoutNul(_place), _place.empty() ? "" : ": ", WithoutNul(reason));
}

// Must be called while the exception is being handled, as a bare throw needs one. A ContentError
// already carries its place and passes unchanged, so outer levels do not add theirs.
void ContentReader::Rethrow(const std::exception& error) const {
    if (dynamic_cast<const ContentError*>(&error))
        throw;
    Fail(error.what());
}

void ContentReader::Read(const TypeInfo& type, void* value, const JsonValue& json) {
    // A type's own reader comes first. When it returns false, the value is read by its kind
    // instead.
    if (type.readContent && type.readContent(value, json))
        return;
    switch (type.kind) {
    case TypeKind::Bool: *static_cast<bool*>(value) = json.AsBool(); return;
    case TypeKind::Float: *static_cast<float*>(value) = json.AsFloat(); return;
    case TypeKind::Double: *static_cast<double*>(value) = json.AsDouble(); return;
    case TypeKind::String: *static_cast<std::string*>(value) = json.AsString(); return;
    case TypeKind::Integer:
    case TypeKind::Enum: return ReadInteger(type.As<IntegerType>(), value, json);
    case TypeKind::Record: return ReadRecord(type.As<RecordType>(), value, json);
    case TypeKind::List: return ReadList(type.As<ListType>(), value, json);
    case TypeKind::Map: return ReadMap(type.As<MapType>(), value, json);
    case TypeKind::Owner: return ReadOwner(type.As<OwnerType>(), value, json);
    case TypeKind::Handle:
    case TypeKind::Link: return ReadReference(type.As<ReferenceType>(), value, json);
    case TypeKind::Opaque: Fail(fmt::format("{} is not understood here", json.KindName()));
    }
}

// Enums are written by member name, other integers as numbers. The range is checked on the 64-bit
// value before it is stored in the field's own type.
void ContentReader::ReadInteger(const IntegerType& type, void* value, const JsonValue& json) const {
    int64_t number = 0;
    if (!type.members.valueAt)
        number = json.AsInteger();
    else if (!base::detail::TryParseEnum(type.members, json.AsString(), number))
        Fail(fmt::format("\"{}\" is none of {}", json.AsString(), type.members.memberNames));
    if (number < type.min || number > type.max)
        Fail(fmt::format("{} is outside {} to {}", number, type.min, type.max));
    type.set(value, number);
}

// Fields that the JSON does not mention keep the values they had.
void ContentReader::ReadRecord(const RecordType& type, void* record, const JsonValue& json) {
    if (json.IsArray()) {
        ReadFieldsInOrder(type, record, json.AsArray());
    } else {
        for (const JsonMember& member : json.AsObject()) {
            if (IsDirective(member.name))
                continue;
            Within(member.name, [&] {
                const FieldInfo* field = type.FindByContentName(member.name);
                if (!field)
                    Fail(fmt::format("{} has no such field; it has {}", type.name, FieldNames(type)));
                // Find gives one member per name, so when a name occurs twice, at least one of the
                // two has a different address.
                if (json.Find(member.name) != &member.value)
                    Fail("the field is given twice");
                Read(field->type(), field->In(record), member.value);
            });
        }
    }
    // Runs once the fields are filled. Records nested inside have had theirs by then.
    if (type.afterLoad)
        type.afterLoad(record);
}

// Values go to fields by position. There may be fewer values than fields, and the rest stay
// untouched, but not more.
void ContentReader::ReadFieldsInOrder(const RecordType& type, void* record, const JsonValue::Elements& elements) {
    if (elements.size() > type.fields.size())
        Fail(fmt::format("too many values; {} has {}", type.name, FieldNames(type)));
    for (size_t i = 0; i < elements.size(); ++i) {
        const FieldInfo& field = type.fields[i];
        Within(field.contentName, [&] { Read(field.type(), field.In(record), elements[i]); });
    }
}

void ContentReader::ReadList(const ListType& type, void* list, const JsonValue& json) {
    const JsonValue::Elements& elements = json.AsArray();
    // A list without `clear` has a fixed size, so the JSON must give exactly that many values.
    if (type.clear)
        type.clear(list);
    else if (elements.size() != type.size(list))
        Fail(fmt::format("expected {} values, found {}", type.size(list), elements.size()));
    // A vector takes its full size first, because handles in it are filled later, by address.
    for (size_t i = 0; type.append && i < elements.size(); ++i)
        type.append(list);

    for (size_t i = 0; i < elements.size(); ++i) {
        Within(fmt::format("[{}]", i), [&] {
            if (!type.isSet)
                return Read(type.element(), const_cast<void*>(type.at(list, i)), elements[i]);
            // An element of a set cannot be changed in place, since its value decides where it
            // belongs. It is read on its own and then inserted.
            const std::shared_ptr<void> element = type.element().makeShared();
            Read(type.element(), element.get(), elements[i]);
            type.insert(list, element.get());
        });
    }
}

// Adds the keys first and reads the values in a second pass, when no further entry can move them.
// Member i is paired with entry i, so the map has to keep its entries in the order they were
// added.
void ContentReader::ReadMap(const MapType& type, void* map, const JsonValue& json) {
    const JsonValue::Members& members = json.AsObject();
    type.clear(map);
    for (size_t count = 0; const JsonMember& member : members) {
        Within(member.name, [&] {
            const std::shared_ptr<void> key = type.key().makeShared();
            Read(type.key(), key.get(), KeyValue(type.key(), member.name));
            type.findOrAdd(map, key.get());
            // The size must grow with each member. With integer keys, "1" and "01" both read as 1:
            // the second leaves the size at 1 while the count is 2, and fails.
            if (type.size(map) != ++count)
                Fail("the key is given twice");
        });
    }
    for (size_t i = 0; i < members.size(); ++i)
        Within(members[i].name, [&] { Read(type.value(), const_cast<void*>(type.valueAt(map, i)), members[i].value); });
}

// Null empties the owner. Otherwise it gets a new object of the declared type, or of the one that
// "$type" names.
void ContentReader::ReadOwner(const OwnerType& type, void* owner, const JsonValue& json) {
    if (json.IsNull())
        return type.reset(owner);

    const TypeInfo* real = &type.declared();
    if (const JsonValue* tag = json.Find("$type")) {
        const RecordType* named = TypeRegistry::Find(tag->AsString());
        if (!named)
            Fail(fmt::format("there is no type \"{}\"", tag->AsString()));
        // Another type than the declared one is accepted only if it derives from it, the declared
        // record is not sealed and the owner is not an optional.
        const bool fits = named == real || (real->kind == TypeKind::Record && !type.isOptional &&
                                            !real->As<RecordType>().isSealed && named->IsA(real->As<RecordType>()));
        if (!fits)
            Fail(fmt::format("a {} is not a {}", named->name, real->name));
        real = named;
    }
    // A type that cannot be made by itself, such as an abstract base, needs "$type" to name one
    // that can.
    if (!real->makeShared)
        Fail(fmt::format("\"$type\" must say which kind of {} this is", real->name));
    Read(*real, type.emplace(owner, *real), json);
}

void ContentReader::ReadReference(const ReferenceType& type, void* reference, const JsonValue& json) const {
    // Cleared first, so the reference is null for a null value and also when anything below
    // throws.
    type.set(reference, nullptr);
    if (json.IsNull())
        return;
    if (type.kind == TypeKind::Handle) {
        if (!_handleSink)
            Fail("only a template can point at an object");
        // A handle is not resolved here. The sink gets the address of the reference along with the
        // text, so the reference must stay where it is until it is filled.
        return _handleSink(type, reference, json.AsString());
    }
    Asset& asset = Assets().Load(Assets().FullKey(json.AsString()));
    // `set` refuses an asset that is not of the link's target type.
    if (!type.set(reference, &asset))
        AssetCatalogue::ThrowWrongType(asset, *type.target);
}

} // namespace ember::inline engine
