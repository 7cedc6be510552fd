#pragma once

#include "adventure/ecs/IComponent.h"

#include <functional>
#include <typeinfo>

namespace ember::adventure {

// A component class. Components are found under their exact class, never under a base or an interface.
class ComponentType {
public:
    ComponentType(const std::type_info& type) : _type(&type) {} // NOLINT(google-explicit-constructor)

    const std::type_info& Info() const { return *_type; }
    bool operator==(const ComponentType& other) const { return *_type == *other._type; }

private:
    const std::type_info* _type;
};

template <class T>
ComponentType ComponentTypeOf() {
    return typeid(T);
}

} // namespace ember::adventure

template <>
struct std::hash<ember::adventure::ComponentType> {
    size_t operator()(const ember::adventure::ComponentType& type) const { return type.Info().hash_code(); }
};
