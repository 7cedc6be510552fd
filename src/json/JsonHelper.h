#pragma once

#include "base/TypeOf.h"
#include "json/JsonException.h"
#include "json/JsonReader.h"
#include "json/JsonWriter.h"

// The one way in and out of saved JSON (docs/save-file.md), for any described type and from any thread.
// Nothing is logged: every failure is thrown. For source files only, like base/TypeOf.h.
namespace ember::inline json::JsonHelper {

namespace detail {

enum class RootTag { Never, WhenDerived };

std::string Serialize(const TypeInfo& declared, TypedValue value, Formatting formatting, RootTag rootTag);

template <class T>
std::string Serialize(const T& value, Formatting formatting, RootTag rootTag) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (typeid(value) != typeid(T))
            return Serialize(TypeOf<T>(), RealTypeOf(value), formatting, rootTag);
    }
    return Serialize(TypeOf<T>(), {&TypeOf<T>(), const_cast<T*>(&value)}, formatting, rootTag);
}

} // namespace detail

// To read a tagged root, ask for a `unique_ptr` or `shared_ptr` to its base.
template <class T>
T Deserialize(std::string_view text) {
    const JsonReader reader(text);
    T value{};
    reader.Read(reader.Root(), TypeOf<T>(), &value);
    return value;
}

// Indented. The root is never tagged.
template <class T>
std::string SerializeToString(const T& value) {
    return detail::Serialize(value, Formatting::Indented, detail::RootTag::Never);
}

template <class T>
std::string SerializeToStringNoFormatting(const T& value) {
    return detail::Serialize(value, Formatting::None, detail::RootTag::Never);
}

// Not indented. The root is tagged when its class is not `Declared`.
template <class Declared>
std::string TypedSerializeToStringToFormatting(const std::type_identity_t<Declared>& value) {
    return detail::Serialize(value, Formatting::None, detail::RootTag::WhenDerived);
}

// These look only at the first and the last character.
bool IsValidJsonObjectData(std::string_view text);
bool IsValidJsonArrayOrObjectData(std::string_view text);

} // namespace ember::inline json::JsonHelper
