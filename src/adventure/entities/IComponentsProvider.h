#pragma once

#include "adventure/ecs/runtime/Entity.h"

namespace ember::adventure {

// Components by their exact class: an entity configuration's, or a map entity's with its own over them.
class IComponentsProvider {
public:
    // Null when there is none.
    virtual const IComponent* FindComponent(ComponentType type) const = 0;

    template <class T>
    const T* TryGetComponent() const {
        return static_cast<const T*>(FindComponent(ComponentTypeOf<T>()));
    }
    // Throws when there is none.
    template <class T>
    const T& GetComponent() const {
        const T* component = TryGetComponent<T>();
        if (!component)
            ThrowMissing(typeid(T));
        return *component;
    }
    bool HasComponent(ComponentType type) const { return FindComponent(type) != nullptr; }
    template <class T>
    bool HasComponent() const {
        return HasComponent(ComponentTypeOf<T>());
    }

protected:
    ~IComponentsProvider() = default;

private:
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
};

} // namespace ember::adventure
