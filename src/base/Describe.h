#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

// Marks a function that measures a type by the addresses within an object that was never constructed.
#define EMBER_ADDRESSES_ONLY __attribute__((no_sanitize("vptr", "object-size")))

// A type is described once, beside its fields, for the save file, authored content, cloning and animation:
//
//     DESCRIBE(PorchLamp, Component, _glass, _fadeSeconds);
//     DESCRIBE(CityTimer, void, OmitZeros, StartTicks, Duration);
//     DESCRIBE(RequirementAND, IRequirement, ShortTag, SavedAs("AND", _and, converter));
//     DESCRIBE_ENUM(ItemId, Gem, Energy);
//
// The base is the nearest described one, or void. The macro keeps the access level that it stands in. It costs next
// to nothing until `TypeOf<T>()` (base/TypeOf.h) is asked for.
#define DESCRIBE(Type, Base, ...)                                                                                      \
    friend struct ::ember::DescribeAccess;                                                                             \
    using DescribedType = Type;                                                                                        \
    using DescribedBase = Base;                                                                                        \
    static constexpr std::string_view DescribedName = #Type;                                                           \
    static constexpr std::string_view DescribedFields = #__VA_ARGS__;                                                  \
    template <class Builder>                                                                                           \
    EMBER_ADDRESSES_ONLY void DescribeFields(Builder& describer) {                                                     \
        describer.Add(__VA_ARGS__);                                                                                    \
    }                                                                                                                  \
    static_assert(true)

// Stands in the enumeration's namespace; for one nested in a class, after that class.
#define DESCRIBE_ENUM(Enum, ...)                                                                                       \
    [[maybe_unused]] inline ::ember::EnumDescription DescribeEnum(Enum*) {                                             \
        using enum Enum;                                                                                               \
        static constexpr Enum values[] = {__VA_ARGS__};                                                                \
        return {#Enum, #__VA_ARGS__, [](size_t index) { return static_cast<int64_t>(values[index]); }};                \
    }                                                                                                                  \
    static_assert(true)

namespace ember::inline base {

// A field's own form in the save file. The saved-data JSON defines what one is.
class FieldConverter;

// Marks, listed among the fields.
enum DescribeMark {
    // Fields that this type and its heirs declare are left out of the save file while they are zero.
    OmitZeros,
    // Polymorphic lists in the save file tag this type with "__type" and its name.
    ShortTag,
};

template <class T>
struct FieldOptions {
    T& field;
    std::string_view savedName;
    const FieldConverter* converter = nullptr;
    bool isSaved = true;
    bool isArray = false;
};

// A field with its own name in the save file, and perhaps a converter, which must outlive the description.
template <class T>
FieldOptions<T> SavedAs(std::string_view name, T& field, const FieldConverter* converter = nullptr) {
    return {.field = field, .savedName = name, .converter = converter};
}

// A field that is authored and cloned, but never saved.
template <class T>
FieldOptions<T> NotSaved(T& field) {
    return {.field = field, .isSaved = false};
}

// A vector that reading a save replaces, where it would append to a list.
template <class T>
FieldOptions<T> AsArray(T& field) {
    return {.field = field, .isArray = true};
}

struct EnumDescription {
    std::string_view name;
    std::string_view memberNames;
    int64_t (*valueAt)(size_t index);
};

// Reaches a description whatever access level it stands in.
struct DescribeAccess {
    template <class T>
    static constexpr bool IsDescribed = requires { requires std::is_same_v<typename T::DescribedType, T>; };

    template <class T>
    static auto BaseOf() -> std::type_identity<typename T::DescribedBase>;

    template <class T>
    static constexpr std::string_view Name() {
        static_assert(std::is_same_v<typename T::DescribedType, T>, "The type has no DESCRIBE of its own.");
        return T::DescribedName;
    }

    template <class T>
    static constexpr std::string_view FieldNames() {
        return T::DescribedFields;
    }

    template <class T, class Builder>
    EMBER_ADDRESSES_ONLY static void Fields(T& object, Builder& builder) {
        object.DescribeFields(builder);
    }
};

// The name that a type's DESCRIBE gives it.
template <class T>
constexpr std::string_view TypeName = DescribeAccess::Name<T>();

namespace detail {
std::string_view EnumName(const EnumDescription& description, int64_t value);
bool TryParseEnum(const EnumDescription& description, std::string_view name, int64_t& value);
std::vector<std::string_view> SplitNames(std::string_view list);
} // namespace detail

template <class T>
concept DescribedEnum = requires(T* value) { DescribeEnum(value); };

// Empty for a number that no member has.
template <DescribedEnum T>
std::string_view EnumName(T value) {
    return detail::EnumName(DescribeEnum(&value), static_cast<int64_t>(value));
}

template <DescribedEnum T>
bool TryParseEnum(std::string_view name, T& value) {
    int64_t number = 0;
    if (!detail::TryParseEnum(DescribeEnum(&value), name, number))
        return false;
    value = static_cast<T>(number);
    return true;
}

template <DescribedEnum T>
std::vector<T> EnumValues() {
    const EnumDescription description = DescribeEnum(static_cast<T*>(nullptr));
    std::vector<T> values(detail::SplitNames(description.memberNames).size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<T>(description.valueAt(i));
    return values;
}

} // namespace ember::inline base
