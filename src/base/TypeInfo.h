#pragma once

#include "base/Describe.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

// Type descriptions as tables that ordinary functions walk. Values are passed as untyped addresses.
// Every table is made once, on first use, and is safe to read from any thread.
namespace ember::inline base {

class JsonValue;
class Object;
struct TypeInfo;

// Types are named through functions, so that a record can hold a list of itself.
using TypeGetter = const TypeInfo& (*)();

enum class TypeKind { Bool, Integer, Enum, Float, Double, String, Record, List, Map, Owner, Handle, Link, Opaque };

struct TypeInfo {
    TypeKind kind;
    std::string_view name;
    // Null for records, lists, maps and owners, which are copied part by part.
    void (*assign)(void* to, const void* from) = nullptr;
    // A default value of the type; null for an abstract one.
    std::shared_ptr<void> (*makeShared)() = nullptr;
    // Whether a value equals a default one; null for lists, maps and records that are not plain values with `==`.
    bool (*isZero)(const void* value) = nullptr;
    // A type's own short forms in content, from its `bool ReadContent(const JsonValue&)`: false means "not mine".
    bool (*readContent)(void* value, const JsonValue& json) = nullptr;

    template <class Details>
    const Details& As() const {
        return static_cast<const Details&>(*this);
    }
};

// Integer and Enum.
struct IntegerType : TypeInfo {
    int64_t min;
    int64_t max;
    int64_t (*get)(const void* value);
    void (*set)(void* value, int64_t number);
    // An enumeration's members; empty when it has no DESCRIBE_ENUM.
    EnumDescription members{};
};

struct FieldInfo {
    // As declared, such as "_fadeSeconds".
    std::string_view name;
    std::string_view savedName;
    // In lower camel case, such as "fadeSeconds".
    std::string contentName;
    TypeGetter type;
    // From the start of the record whose `fields` hold this entry.
    std::ptrdiff_t offset;
    const FieldConverter* converter = nullptr;
    bool isSaved = true;
    bool isArray = false;
    bool omitZero = false;

    void* In(void* record) const { return static_cast<char*>(record) + offset; }
    const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
};

struct RecordType : TypeInfo {
    const std::type_info* cppType;
    const RecordType* base = nullptr;
    std::ptrdiff_t baseOffset = 0;
    // Inherited ones included: the type's own first, then its base's, and so on.
    std::vector<FieldInfo> fields;
    bool omitZeros = false;
    bool hasShortTag = false;
    // No other type can stand in its place: it is final, or has no virtual function.
    bool isSealed = false;
    // Makes one with `new`; null for an abstract type.
    void* (*make)() = nullptr;
    // Null unless the type is an `Object`.
    Object* (*toObject)(void* record) = nullptr;
    // The type's public `OnAfterLoad()`, to be called when content has been read into it; null without one.
    void (*afterLoad)(void* record) = nullptr;

    bool IsA(const RecordType& other) const;
    // The address of the `ancestor` within a record of this type.
    void* Upcast(void* record, const RecordType& ancestor) const;
    const FieldInfo* FindByContentName(std::string_view contentName) const;
};

// A value with its real type.
struct TypedValue {
    const TypeInfo* type = nullptr;
    void* address = nullptr;
};

// Vectors, fixed arrays and sets.
struct ListType : TypeInfo {
    TypeGetter element;
    bool isSet = false;
    size_t (*size)(const void* list);
    const void* (*at)(const void* list, size_t index);
    // Null for a fixed array, whose elements are written through `at`.
    void (*clear)(void* list) = nullptr;
    // Vectors only: adds a default element and gives its address.
    void* (*append)(void* list) = nullptr;
    // Sets only: moves an element in.
    void (*insert)(void* set, void* element) = nullptr;
};

// Insertion-ordered maps.
struct MapType : TypeInfo {
    TypeGetter key;
    TypeGetter value;
    size_t (*size)(const void* map);
    const void* (*keyAt)(const void* map, size_t index);
    const void* (*valueAt)(const void* map, size_t index);
    void (*clear)(void* map);
    // The value under a key, made if it was not there.
    void* (*findOrAdd)(void* map, const void* key);
};

// `unique_ptr`, `shared_ptr` and `optional`: a place that is null or owns a value, perhaps of a derived type.
struct OwnerType : TypeInfo {
    TypeGetter declared;
    bool isOptional = false;
    // Both parts are null for an empty place. Throws when the value's real type is not registered.
    TypedValue (*get)(const void* owner);
    // Puts a default `type`, the declared one or a concrete heir of it, in the place and gives its address.
    void* (*emplace)(void* owner, const TypeInfo& type);
    void (*reset)(void* owner);
};

// Handle: a `Handle<T>`. Link: a plain pointer to an `Object`, which content fills with an asset.
struct ReferenceType : TypeInfo {
    const std::type_info* target;
    Object* (*get)(const void* reference);
    // False, with nothing changed, when the object is not of the target type. Null empties the reference.
    bool (*set)(void* reference, Object* object);
};

// The types that content and saves may name. Filled before any thread starts, and only read afterwards.
namespace TypeRegistry {

// Adding a type again is harmless. Two types with one name throw.
void Add(const RecordType& type);
const RecordType* Find(std::string_view name);
const RecordType* Find(const std::type_info& cppType);
// Throws when the type is not registered.
const RecordType& Get(const std::type_info& cppType);
const std::vector<const RecordType*>& All();

} // namespace TypeRegistry

// An object's real, registered type with the address of the whole object.
template <class T>
TypedValue RealTypeOf(const T& object) {
    return {&TypeRegistry::Get(typeid(object)), const_cast<void*>(dynamic_cast<const void*>(&object))};
}

// Told of each handle that `CopyValue` has written, so that a clone can point it elsewhere.
struct HandleCollector {
    std::vector<TypedValue> handles;
};

// Copies what is described, deeply: owned values are made anew, handles and links point where they did.
void CopyValue(const TypeInfo& type, void* to, const void* from, HandleCollector* collector = nullptr);

} // namespace ember::inline base
