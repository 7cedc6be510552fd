#pragma once

#include "base/Error.h"

#include <cstdint>
#include <iterator>

// Access that throws where bad data could otherwise reach undefined behaviour.
namespace ember::inline base {

[[noreturn]] void ThrowMissing(const std::type_info& type);
[[noreturn]] void ThrowOutOfRange(int64_t index, size_t size);
[[noreturn]] void ThrowBadCast(const std::type_info& actual, const std::type_info& wanted);

// What a raw or smart pointer points to.
template <class Pointer>
auto& Required(const Pointer& pointer) {
    if (!pointer)
        ThrowMissing(typeid(&*pointer));
    return *pointer;
}

template <class Container>
decltype(auto) At(Container& container, int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= std::size(container))
        ThrowOutOfRange(index, std::size(container));
    return container[static_cast<size_t>(index)];
}

template <class To, class From>
To& CheckedCast(From& object) {
    auto* cast = dynamic_cast<To*>(&object);
    if (!cast)
        ThrowBadCast(typeid(object), typeid(To));
    return *cast;
}

} // namespace ember::inline base
