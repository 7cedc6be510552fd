#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

// Enumerations whose members are bits. `FLAG_OPERATORS(Enum)`, written after one in its own namespace, gives it the
// operators that combine and mask its bits and `HasAny`, found with the enumeration wherever it is used.
#define FLAG_OPERATORS(Enum)                                                                                           \
    constexpr Enum operator|(Enum a, Enum b) {                                                                         \
        return Enum(static_cast<std::underlying_type_t<Enum>>(a) | static_cast<std::underlying_type_t<Enum>>(b));      \
    }                                                                                                                  \
    constexpr Enum operator&(Enum a, Enum b) {                                                                         \
        return Enum(static_cast<std::underlying_type_t<Enum>>(a) & static_cast<std::underlying_type_t<Enum>>(b));      \
    }                                                                                                                  \
    constexpr Enum operator~(Enum a) {                                                                                 \
        return Enum(~static_cast<std::underlying_type_t<Enum>>(a));                                                    \
    }                                                                                                                  \
    /* Some bit of `bits` is set. */                                                                                   \
    constexpr bool HasAny(Enum flags, Enum bits) {                                                                     \
        return (flags & bits) != Enum{};                                                                               \
    }

namespace ember::inline foundation {

namespace FlagsUtils {

// Every bit of the flag is set, so a zero flag always is.
template <class Enum>
constexpr bool IsFlagSet(Enum flags, Enum flag) {
    return (static_cast<uint32_t>(flag) & ~static_cast<uint32_t>(flags)) == 0;
}

template <class Enum>
constexpr void Set(Enum& value, Enum flag) {
    value = static_cast<Enum>(static_cast<uint32_t>(value) | static_cast<uint32_t>(flag));
}

template <class Enum>
constexpr void Unset(Enum& value, Enum flag) {
    value = static_cast<Enum>(static_cast<uint32_t>(value) & ~static_cast<uint32_t>(flag));
}

template <class Enum>
constexpr Enum Create(std::initializer_list<Enum> flags) {
    Enum value{};
    for (const Enum flag : flags)
        Set(value, flag);
    return value;
}

} // namespace FlagsUtils

} // namespace ember::inline foundation
