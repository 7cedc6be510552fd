#pragma once

#include "base/Checked.h"
#include "base/Object.h"

#include <concepts>
#include <functional>

namespace ember::inline base {

// A reference to an object that somebody else owns. It is false once the object is destroyed, and using it then
// throws. `T` is an `Object`, or an interface that one implements; a forward declaration is enough to hold one.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* object) : _object(object) {
        if (!object)
            return;
        if constexpr (std::convertible_to<U*, const Object*>)
            _life = static_cast<const Object*>(object)->GetLife();
        else
            _life = CheckedCast<const Object>(*object).GetLife();
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : _object(other.Get()), _life(other._life) {}

    // Null when empty or destroyed.
    T* Get() const { return _life.IsAlive() ? _object : nullptr; }
    explicit operator bool() const { return _life.IsAlive(); }

    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_life.IsAlive())
            ThrowMissing(typeid(T*));
        return *_object;
    }

    // Empty unless the object is a `U`.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    // Handles to one object stay equal after its destruction, so they can be keys.
    bool operator==(const Handle& other) const { return _life == other._life; }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class>
    friend class Handle;
    friend struct std::hash<Handle>;

    T* _object = nullptr;
    Life _life;
};

} // namespace ember::inline base

template <class T>
struct std::hash<ember::Handle<T>> {
    size_t operator()(const ember::Handle<T>& handle) const { return std::hash<T*>()(handle._object); }
};
