/*
 * Builds one table per C++ type, through which a value behind a void* can be read, written, made
 * and walked by code that does not know the type. TypeOf<T> keeps the table in a local static and
 * fills it from TypeMaker<T>::Make; the specialisations cover containers, owners and references,
 * and the primary template sorts out numbers, strings, enums, described records and opaque values.
 * The helpers in detail fill the entries with lambdas that cast the address back to the type they
 * were made for. Element, key and field types are stored as the address of TypeOf<X>, not its
 * result, so a type may contain itself.
 */
#pragma once

#include "base/Handle.h"
#include "base/TypeInfo.h"

#include <array>
#include <limits>
#include <optional>

// Makes the tables of TypeInfo.h from C++ types. For source files only: this is where describing costs compile time.
namespace ember::inline base {

template <class T>
const TypeInfo& TypeOf();

// Specialised, with `static X Make()`, for a type that cannot hold a DESCRIBE.
template <class T>
struct TypeMaker;

namespace detail {

// The address must be that of the T itself. A cast from void* adjusts nothing, so the address of a
// base part or of a derived object may not be passed for it.
template <class T>
T& Ref(void* address) {
    return *static_cast<T*>(address);
}

template <class T>
const T& Ref(const void* address) {
    return *static_cast<const T*>(address);
}

template <class T>
void Assign(void* to, const void* from) {
    Ref<T>(to) = Ref<T>(from);
}

// Optional entries are filled in only where T supports them, so a caller tests such an entry
// before using it, as `emplace` does with `make`.
template <class Details, class T>
Details MakeType(TypeKind kind, std::string_view name) {
    Details type{};
    type.kind = kind;
    type.name = name;
    // The inner shared_ptr<T> fixes the deleter before the type is erased, so the last
    // shared_ptr<void> still destroys a T. An abstract T gets no entry.
    if constexpr (std::is_default_constructible_v<T>)
        type.makeShared = [] { return std::shared_ptr<void>(std::shared_ptr<T>(new T())); };
    if constexpr (requires(T& value, const JsonValue& json) { value.ReadContent(json); })
        type.readContent = [](void* value, const JsonValue& json) -> bool { return Ref<T>(value).ReadContent(json); };
    return type;
}

// For types copied whole by their own assignment. Zero means equal to T(): 0, false, an empty
// string or a null pointer.
template <class Details, class T>
Details MakePlainType(TypeKind kind, std::string_view name) {
    Details type = MakeType<Details, T>(kind, name);
    type.assign = &Assign<T>;
    if constexpr (std::equality_comparable<T>)
        type.isZero = [](const void* value) -> bool { return Ref<T>(value) == T(); };
    return type;
}

// Collects the fields of one record. They are added in the order in which `entries` names them,
// and Finish comes last.
class RecordBuilder {
public:
    RecordBuilder(RecordType& type, const void* record, std::string_view entries);

    // The comma fold runs from left to right, which keeps the fields in step with their names.
    template <class... Entries>
    void Add(Entries&&... entries) {
        (AddEntry(entries), ...);
    }
    void Finish(const RecordType* base, const void* baseAddress);

private:
    void AddEntry(DescribeMark mark);
    FieldInfo& AddField(const void* address, TypeGetter type);

    // The constraint leaves marks to the overload above. FieldOptions match the overload below,
    // which is the more specialised of the two templates.
    template <class T>
        requires(!std::is_same_v<T, DescribeMark>)
    void AddEntry(T& field) {
        AddField(std::addressof(field), &TypeOf<T>);
    }

    template <class T>
    void AddEntry(FieldOptions<T>& options) {
        FieldInfo& field = AddField(std::addressof(options.field), &TypeOf<T>);
        // Without a saved name of its own the field is saved under the name that AddField gave it.
        field.savedName = options.savedName.empty() ? field.name : options.savedName;
        field.converter = options.converter;
        field.isSaved = options.isSaved;
        field.isArray = options.isArray;
    }

    RecordType& _type;
    const char* _record;
    std::vector<std::string_view> _entries;
    size_t _next = 0;
};

template <class T>
RecordType MakeRecord(std::string_view name) {
    auto type = MakeType<RecordType, T>(TypeKind::Record, name);
    type.cppType = &typeid(T);
    // Sealed means that the declared type is also the real one as far as typeid can tell: nothing
    // derives from a final class, and a class without virtual functions does not reveal what
    // derives from it.
    type.isSealed = std::is_final_v<T> || !std::is_polymorphic_v<T>;
    if constexpr (std::is_default_constructible_v<T>)
        type.make = []() -> void* { return new T(); };
    // The cast goes to T* first, because the conversion from there to Object* may shift the
    // address. A cast straight from void* to Object* would not.
    if constexpr (std::is_convertible_v<T*, Object*>)
        type.toObject = [](void* record) -> Object* { return static_cast<T*>(record); };
    if constexpr (requires(T& record) { record.OnAfterLoad(); })
        type.afterLoad = [](void* record) { Ref<T>(record).OnAfterLoad(); };
    if constexpr (std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && std::equality_comparable<T>)
        type.isZero = [](const void* value) -> bool { return Ref<T>(value) == T(); };
    return type;
}

// The table of a unique_ptr or shared_ptr. T is the declared type without const, while Pointer
// keeps the const, so that the owner is accessed as what it is.
template <class T, class Pointer>
OwnerType MakePointerType() {
    auto type = MakeType<OwnerType, Pointer>(TypeKind::Owner, "owner");
    type.declared = &TypeOf<T>;
    type.isZero = [](const void* owner) { return !Ref<Pointer>(owner); };
    type.reset = [](void* owner) { Ref<Pointer>(owner).reset(); };
    type.get = [](const void* owner) -> TypedValue {
        const T* value = Ref<Pointer>(owner).get();
        // Only a polymorphic value can be of another type than declared. It then comes back with
        // its real type, and otherwise with T's own table, which needs no lookup. An empty owner
        // gives a null type and a null address.
        if constexpr (std::is_polymorphic_v<T>) {
            if (value && typeid(*value) != typeid(T))
                return RealTypeOf(*value);
        }
        return {value ? &TypeOf<T>() : nullptr, const_cast<T*>(value)};
    };
    type.emplace = [](void* owner, [[maybe_unused]] const TypeInfo& real) -> void* {
        // Two addresses matter here: the owner keeps that of the T part, and the caller gets that
        // of the whole new object, which the table of the real type expects. If the object is at
        // 1000 and its T part at 1008, the owner holds 1008 and 1000 is returned.
        if constexpr (std::is_polymorphic_v<T>) {
            const auto& record = real.As<RecordType>();
            const auto& declared = TypeOf<T>().template As<RecordType>();
            // `make` is missing for a type without a default constructor, such as an abstract one.
            // The check comes before the owner is touched, so a refused type leaves the old value
            // in place.
            if (!record.make || !record.IsA(declared))
                throw InvalidDataError("A {} cannot be made from {}.", declared.name, record.name);
            // Copyable means shared_ptr here. It shares the count of `made`, whose deleter knows
            // the real type, while pointing at the T part.
            if constexpr (std::is_copy_constructible_v<Pointer>) {
                const std::shared_ptr<void> made = record.makeShared();
                Ref<Pointer>(owner) = Pointer(made, static_cast<T*>(record.Upcast(made.get(), declared)));
                return made.get();
            } else {
                void* made = record.make();
                Ref<Pointer>(owner).reset(static_cast<T*>(record.Upcast(made, declared)));
                return made;
            }
        } else {
            // Without virtual functions T is the only type that can be made, so `real` is not
            // looked at.
            T* made = new T();
            Ref<Pointer>(owner).reset(made);
            return made;
        }
    };
    return type;
}

// References own nothing: assigning copies the handle or pointer, not its target. `get` and `set`
// translate between T and Object with dynamic_cast, as neither needs to be at the address of the
// other.
template <class T, class Reference>
ReferenceType MakeReferenceType(TypeKind kind) {
    auto type = MakePlainType<ReferenceType, Reference>(kind, "reference");
    type.target = &typeid(T);
    type.get = [](const void* address) -> Object* {
        const Reference& reference = Ref<Reference>(address);
        return reference ? const_cast<Object*>(dynamic_cast<const Object*>(&*reference)) : nullptr;
    };
    type.set = [](void* address, Object* object) {
        // A null object clears the reference and succeeds. An object that is not a T is refused
        // with false, and the reference keeps its old target.
        T* target = dynamic_cast<T*>(object);
        if (object && !target)
            return false;
        Ref<Reference>(address) = target;
        return true;
    };
    return type;
}

template <class List>
ListType MakeListType() {
    auto type = MakeType<ListType, List>(TypeKind::List, "list");
    type.element = &TypeOf<typename List::value_type>;
    type.size = [](const void* list) -> size_t { return Ref<List>(list).size(); };
    // The index is not checked, so it must be below `size`. The iterator is indexed because that
    // works for each container that comes here, given random access iterators.
    type.at = [](const void* list, size_t index) -> const void* {
        return std::addressof(Ref<List>(list).begin()[static_cast<std::ptrdiff_t>(index)]);
    };
    // A std::array has a fixed size and no clear(), so its table goes without this entry.
    if constexpr (requires(List& list) { list.clear(); })
        type.clear = [](void* list) { Ref<List>(list).clear(); };
    return type;
}

} // namespace detail

// A type with neither DESCRIBE nor a maker of its own is opaque: copied whole, and read by its `ReadContent`.
template <class T>
struct TypeMaker {
    static auto Make() {
        using namespace detail;
        // bool has to be tested before the integral types, since it is one of them.
        if constexpr (std::is_same_v<T, bool>) {
            return MakePlainType<TypeInfo, T>(TypeKind::Bool, "bool");
        } else if constexpr (std::is_same_v<T, float>) {
            return MakePlainType<TypeInfo, T>(TypeKind::Float, "float");
        } else if constexpr (std::is_same_v<T, double>) {
            return MakePlainType<TypeInfo, T>(TypeKind::Double, "double");
        } else if constexpr (std::is_same_v<T, std::string>) {
            return MakePlainType<TypeInfo, T>(TypeKind::String, "string");
        } else if constexpr (std::is_integral_v<T>) {
            return MakeInteger<T>(TypeKind::Integer);
        } else if constexpr (std::is_enum_v<T>) {
            // The range is that of the underlying type, not of the named members: an enum over
            // uint8_t accepts 0 to 255.
            IntegerType type = MakeInteger<std::underlying_type_t<T>>(TypeKind::Enum);
            if constexpr (DescribedEnum<T>) {
                type.members = DescribeEnum(static_cast<T*>(nullptr));
                type.name = type.members.name;
            }
            return type;
        } else if constexpr (DescribeAccess::IsDescribed<T>) {
            return MakeDescribed();
        } else {
            // Asserting here turns an incomplete or undescribed type into a readable error instead
            // of a failure deep in the helpers.
            static_assert(
                requires(T& value, const JsonValue& json) { value.ReadContent(json); },
                "The type has no DESCRIBE of its own, or is only forward-declared here.");
            return MakePlainType<TypeInfo, T>(TypeKind::Opaque, "value");
        }
    }

private:
    // Number gives the limits and T the access, since an enum's own numeric_limits say nothing
    // useful.
    template <class Number>
    static IntegerType MakeInteger(TypeKind kind) {
        using Limits = std::numeric_limits<Number>;
        auto type = detail::MakePlainType<IntegerType, T>(kind, "integer");
        type.min = Limits::min();
        // uint64_t has 64 digits, and its maximum would become -1 as int64_t, so it is capped at
        // INT64_MAX. For uint32_t, with 32 digits, the real maximum of 4294967295 fits.
        type.max = Limits::digits > 63 ? INT64_MAX : static_cast<int64_t>(Limits::max());
        type.get = [](const void* value) { return static_cast<int64_t>(detail::Ref<T>(value)); };
        // The cast narrows without a check, so the caller keeps the number within `min` and `max`:
        // 300 set into a uint8_t would be stored as 44.
        type.set = [](void* value, int64_t number) { detail::Ref<T>(value) = static_cast<T>(number); };
        return type;
    }

    // Only addresses within `storage` are taken, so abstract types can be measured too and no constructor runs.
    EMBER_ADDRESSES_ONLY static RecordType MakeDescribed() {
        using Base = typename decltype(DescribeAccess::BaseOf<T>())::type;
        alignas(T) static std::byte storage[sizeof(T)];
        T& record = *reinterpret_cast<T*>(storage);

        RecordType type = detail::MakeRecord<T>(TypeName<T>);
        detail::RecordBuilder builder(type, storage, DescribeAccess::FieldNames<T>());
        // The fields are added before Finish. The address of the base part is passed along because
        // it may lie elsewhere than at the start of the record, and the base's own table is
        // complete by the time TypeOf<Base> returns.
        DescribeAccess::Fields(record, builder);
        if constexpr (std::is_void_v<Base>)
            builder.Finish(nullptr, nullptr);
        else
            builder.Finish(&TypeOf<Base>().template As<RecordType>(), static_cast<Base*>(&record));
        return type;
    }
};

template <class T>
struct TypeMaker<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "vector<bool> has no addressable elements.");
    static ListType Make() {
        ListType type = detail::MakeListType<std::vector<T>>();
        // Appends a default element and returns its address for filling. The next append may move
        // the elements, so the address must not be kept across it.
        type.append = [](void* list) -> void* {
            return std::addressof(detail::Ref<std::vector<T>>(list).emplace_back());
        };
        return type;
    }
};

template <class T, size_t Size>
struct TypeMaker<std::array<T, Size>> {
    static ListType Make() { return detail::MakeListType<std::array<T, Size>>(); }
};

// `OrderedSet` and `OrderedMap`, recognised by shape so that this header need not include them.
template <class Set>
    requires requires(Set& set) { set.values_container(); } && (!requires { typename Set::mapped_type; })
struct TypeMaker<Set> {
    static ListType Make() {
        ListType type = detail::MakeListType<Set>();
        type.isSet = true;
        type.assign = &detail::Assign<Set>;
        // The element is moved out of, so the caller's key is a leftover afterwards. Sets take
        // finished elements, as a key changed in place would no longer be where its hash or order
        // says.
        type.insert = [](void* set, void* element) {
            detail::Ref<Set>(set).insert(std::move(detail::Ref<typename Set::key_type>(element)));
        };
        return type;
    }
};

// Naming mapped_type as a parameter makes the constraint fail for sets, so a container matches
// just one of the two specialisations.
template <class Map>
    requires requires(Map& map, typename Map::mapped_type*) { map.values_container(); }
struct TypeMaker<Map> {
    static MapType Make() {
        using detail::Ref;
        using Key = typename Map::key_type;
        auto type = detail::MakeType<MapType, Map>(TypeKind::Map, "map");
        type.key = &TypeOf<Key>;
        type.value = &TypeOf<typename Map::mapped_type>;
        type.size = [](const void* map) -> size_t { return Ref<Map>(map).size(); };
        type.keyAt = [](const void* map, size_t i) -> const void* {
            return &Ref<Map>(map).values_container()[i].first;
        };
        type.valueAt = [](const void* map, size_t i) -> const void* {
            return &Ref<Map>(map).values_container()[i].second;
        };
        type.clear = [](void* map) { Ref<Map>(map).clear(); };
        // Unlike `insert` of a set, this leaves the key alone and hands out the address of the
        // value to fill.
        type.findOrAdd = [](void* map, const void* key) -> void* { return &Ref<Map>(map)[Ref<Key>(key)]; };
        return type;
    }
};

// For a pointer to const the table describes the plain type, so that a loader can fill the value
// it has made.
template <class T>
struct TypeMaker<std::unique_ptr<T>> {
    static OwnerType Make() { return detail::MakePointerType<std::remove_const_t<T>, std::unique_ptr<T>>(); }
};

template <class T>
struct TypeMaker<std::shared_ptr<T>> {
    static OwnerType Make() { return detail::MakePointerType<std::remove_const_t<T>, std::shared_ptr<T>>(); }
};

template <class T>
struct TypeMaker<std::optional<T>> {
    static OwnerType Make() {
        using detail::Ref;
        using Optional = std::optional<T>;
        auto type = detail::MakeType<OwnerType, Optional>(TypeKind::Owner, "optional");
        type.declared = &TypeOf<T>;
        type.isOptional = true;
        type.isZero = [](const void* owner) { return !Ref<Optional>(owner); };
        type.reset = [](void* owner) { Ref<Optional>(owner).reset(); };
        // The value lies inside the optional, so no derived type is possible and the requested one
        // is ignored. A value already there is replaced by a fresh T().
        type.emplace = [](void* owner, const TypeInfo&) -> void* { return &Ref<Optional>(owner).emplace(T()); };
        type.get = [](const void* owner) {
            const Optional& optional = Ref<Optional>(owner);
            return optional ? TypedValue{&TypeOf<T>(), const_cast<T*>(&*optional)} : TypedValue{};
        };
        return type;
    }
};

template <class T>
struct TypeMaker<Handle<T>> {
    static ReferenceType Make() { return detail::MakeReferenceType<T, Handle<T>>(TypeKind::Handle); }
};

// T may be const here; typeid ignores that, so a link to const X has the same target as a link to
// X.
template <class T>
struct TypeMaker<T*> {
    static ReferenceType Make() { return detail::MakeReferenceType<T, T*>(TypeKind::Link); }
};

// Builds the description of a record from another library: `DescribeForeign<Vec2>("Vector2", "x, y", &Vec2::x, ...)`.
template <class T, class... Fields>
RecordType DescribeForeign(std::string_view name, std::string_view fieldNames, Fields... fields) {
    // A real object is made for the member pointers to be applied to, so T needs a default
    // constructor. The names must stand in the same order as the pointers.
    T record{};
    RecordType type = detail::MakeRecord<T>(name);
    detail::RecordBuilder builder(type, &record, fieldNames);
    builder.Add(record.*fields...);
    builder.Finish(nullptr, nullptr);
    return type;
}

template <class First, class Second>
struct TypeMaker<std::pair<First, Second>> {
    using Pair = std::pair<First, Second>;
    static RecordType Make() { return DescribeForeign<Pair>("Pair", "Item1, Item2", &Pair::first, &Pair::second); }
};

template <class T>
const TypeInfo& TypeOf() {
    // Made on the first call, once even among threads, and at one address from then on. A maker
    // must not call TypeOf for its own type, as that would re-enter this initialisation.
    static const auto type = TypeMaker<T>::Make();
    return type;
}

template <class T>
const RecordType& RecordTypeOf() {
    return TypeOf<T>().template As<RecordType>();
}

// Lets content and saves name these types, and lets them be cloned through a base.
template <class... Types>
void RegisterTypes() {
    static_assert((DescribeAccess::IsDescribed<Types> && ...), "A registered type has a DESCRIBE of its own.");
    (TypeRegistry::Add(RecordTypeOf<Types>()), ...);
}

// A deep copy of what is described.
template <class T>
T CopyOf(const T& value) {
    // The copy starts as a default T, so whatever the description leaves out has its default
    // value.
    T copy{};
    CopyValue(TypeOf<T>(), &copy, &value);
    return copy;
}

} // namespace ember::inline base
