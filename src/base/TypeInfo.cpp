/*
 * Builds the field tables of records, finds registered types by name or C++ type, and copies
 * values by walking the tables. The builder pairs each field's address with the next described
 * entry, then appends the base's fields, so a base must be finished before its heirs. The registry
 * holds pointers in static tables without a lock. CopyValue recurses by kind, down to values that
 * are assigned directly.
 */
#include "base/TypeInfo.h"

#include "base/Error.h"
#include "base/TypeOf.h"

#include <algorithm>
#include <cctype>
#include <typeindex>
#include <unordered_map>

namespace ember::inline base {

bool RecordType::IsA(const RecordType& other) const {
    return this == &other || (base && base->IsA(other));
}

void* RecordType::Upcast(void* record, const RecordType& ancestor) const {
    if (this == &ancestor)
        return record;
    if (!base)
        throw InvalidOperationError("A {} is not a {}.", name, ancestor.name);
    return base->Upcast(static_cast<char*>(record) + baseOffset, ancestor);
}

const FieldInfo* RecordType::FindByContentName(std::string_view contentName) const {
    const auto field = std::ranges::find(fields, contentName, &FieldInfo::contentName);
    return field == fields.end() ? nullptr : &*field;
}

namespace detail {
namespace {

// The field in an entry such as `_count`, `NotSaved(_cache)` or `SavedAs("AND", _and, converter)`.
std::string_view DeclaredName(std::string_view entry) {
    if (entry.find('(') == std::string_view::npos)
        return entry;
    // In `SavedAs("AND", _and, converter)` the last quote is at 12, the scan skips to the
    // underscore at 15 and the name ends at the comma at 19, giving `_and`. No quote may follow
    // the field.
    const size_t quote = entry.rfind('"');
    const size_t start = entry.find_first_not_of("\", (", quote != std::string_view::npos ? quote : entry.find('('));
    return entry.substr(start, entry.find_first_of(",)", start) - start);
}

// `_fadeSeconds` becomes `fadeSeconds`. The name needs a character other than an underscore, or
// substr throws.
std::string ContentName(std::string_view declared) {
    std::string name(declared.substr(declared.find_first_not_of('_')));
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

RecordBuilder::RecordBuilder(RecordType& type, const void* record, std::string_view entries)
    : _type(type), _record(static_cast<const char*>(record)), _entries(SplitNames(entries)) {}

void RecordBuilder::AddEntry(DescribeMark mark) {
    // A mark fills an entry of its own; uncounted, it would shift the names of the fields after
    // it.
    ++_next;
    (mark == OmitZeros ? _type.omitZeros : _type.hasShortTag) = true;
}

// Calls must come in the order of the entries. The names are views of the entry text, which must
// outlive the type, and the returned reference holds only until the next field is added.
FieldInfo& RecordBuilder::AddField(const void* address, TypeGetter type) {
    const std::string_view name = DeclaredName(_entries.at(_next++));
    _type.fields.push_back({name, name, ContentName(name), type, static_cast<const char*>(address) - _record});
    return _type.fields.back();
}

void RecordBuilder::Finish(const RecordType* base, const void* baseAddress) {
    _type.base = base;
    _type.omitZeros |= base && base->omitZeros;
    // Done before the base's fields join the list, so those keep their own setting.
    for (FieldInfo& field : _type.fields)
        field.omitZero = _type.omitZeros;
    if (!base)
        return;

    _type.baseOffset = static_cast<const char*>(baseAddress) - _record;
    // Each field is a copy, so the base's table stays as it is. With the base at 16, its field at
    // 8 lands at 24. A field whose saved name is already in the list is no longer saved, but
    // CopyValue still copies it.
    for (FieldInfo field : base->fields) {
        field.offset += _type.baseOffset;
        field.isSaved &= std::ranges::count(_type.fields, field.savedName, &FieldInfo::savedName) == 0;
        _type.fields.push_back(std::move(field));
    }
}

} // namespace detail

namespace TypeRegistry {
namespace {

struct Tables {
    std::vector<const RecordType*> all;
    std::unordered_map<std::string_view, const RecordType*> byName;
    std::unordered_map<std::type_index, const RecordType*> byCppType;
    // The same by the address of the registered `type_info`, which is what `typeid` gives within one program; the
    // index above hashes and compares the types' names.
    std::unordered_map<const std::type_info*, const RecordType*> byCppTypeAddress;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

} // namespace

void Add(const RecordType& type) {
    Tables& tables = GetTables();
    // An existing entry is kept, so a name clash throws before any table changes. The key is a
    // view of the type's name, so the type must live as long as the registry.
    const auto [entry, isNew] = tables.byName.emplace(type.name, &type);
    if (entry->second != &type)
        throw InvalidOperationError("Two different types are registered as {}.", type.name);
    if (isNew) {
        tables.all.push_back(&type);
        tables.byCppType.emplace(*type.cppType, &type);
        tables.byCppTypeAddress.emplace(type.cppType, &type);
    }
}

const RecordType* Find(std::string_view name) {
    const auto entry = GetTables().byName.find(name);
    return entry == GetTables().byName.end() ? nullptr : entry->second;
}

const RecordType* Find(const std::type_info& cppType) {
    // A miss here is not final: one type may have a second `type_info` in another loaded module,
    // which the slower table below still matches.
    if (const auto known = GetTables().byCppTypeAddress.find(&cppType); known != GetTables().byCppTypeAddress.end())
        return known->second;
    const auto entry = GetTables().byCppType.find(cppType);
    return entry == GetTables().byCppType.end() ? nullptr : entry->second;
}

const RecordType& Get(const std::type_info& cppType) {
    if (const RecordType* type = Find(cppType))
        return *type;
    throw InvalidOperationError("The type {} is not registered.", DiagnosticName(cppType));
}

const std::vector<const RecordType*>& All() {
    return GetTables().all;
}

} // namespace TypeRegistry

namespace {

void CopyList(const ListType& type, void* to, const void* from, HandleCollector* collector) {
    if (type.isSet)
        return type.assign(to, from);
    const size_t size = type.size(from);
    if (type.clear) {
        // The list takes its full size first, so that the addresses of collected handles hold.
        type.clear(to);
        for (size_t i = 0; i < size; ++i)
            type.append(to);
    }
    for (size_t i = 0; i < size; ++i)
        CopyValue(type.element(), const_cast<void*>(type.at(to, i)), type.at(from, i), collector);
}

void CopyMap(const MapType& type, void* to, const void* from, HandleCollector* collector) {
    const size_t size = type.size(from);
    type.clear(to);
    // All keys go in before any value is copied, so that the addresses of collected handles hold.
    // The map starts empty and keeps insertion order, so an index means the same key on both
    // sides.
    for (size_t i = 0; i < size; ++i)
        type.findOrAdd(to, type.keyAt(from, i));
    for (size_t i = 0; i < size; ++i)
        CopyValue(type.value(), const_cast<void*>(type.valueAt(to, i)), type.valueAt(from, i), collector);
}

void CopyOwner(const OwnerType& type, void* to, const void* from, HandleCollector* collector) {
    // This is the value's real type, so a derived object is not cut down to the declared one.
    const TypedValue value = type.get(from);
    if (value.address)
        CopyValue(*value.type, type.emplace(to, *value.type), value.address, collector);
    else
        type.reset(to);
}

} // namespace

void CopyValue(const TypeInfo& type, void* to, const void* from, HandleCollector* collector) {
    switch (type.kind) {
    case TypeKind::Record:
        // Inherited fields are in the list, so the base needs no visit. Unsaved fields are copied
        // too; members that are not described keep what `to` held.
        for (const FieldInfo& field : type.As<RecordType>().fields)
            CopyValue(field.type(), field.In(to), field.In(from), collector);
        return;
    case TypeKind::List: return CopyList(type.As<ListType>(), to, from, collector);
    case TypeKind::Map: return CopyMap(type.As<MapType>(), to, from, collector);
    case TypeKind::Owner: return CopyOwner(type.As<OwnerType>(), to, from, collector);
    case TypeKind::Handle:
        // What is noted is the handle's address in the copy, so `to` must stay in place until the
        // collector has been used.
        if (collector)
            collector->handles.push_back({&type, to});
        [[fallthrough]];
    default: type.assign(to, from);
    }
}

} // namespace ember::inline base
