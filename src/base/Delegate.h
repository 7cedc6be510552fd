#pragma once

#include "base/Checked.h"
#include "base/Object.h"

#include <functional>
#include <type_traits>

namespace ember::inline base {

template <class Signature>
class Delegate;

namespace detail {

// A function's identity. It is writable, because linkers fold identical code and identical constants.
template <auto Function>
inline char FunctionKey = 0;

template <class Member>
struct DeclaringClass;

template <class Type, class Class>
struct DeclaringClass<Type Class::*> {
    using type = Class;
};

template <auto Method>
struct BoundMethod {
    using Class = typename DeclaringClass<decltype(Method)>::type;
    Class* target;
    Life life;
};

template <auto Function>
struct BoundFunction {};

} // namespace detail

// `Bind<&Lamp::Refresh>(this)` makes a delegate of whatever signature its place asks for.
template <auto Method, class Target>
detail::BoundMethod<Method> Bind(Target* target) {
    static_assert(std::is_convertible_v<Target*, const Object*>, "A callback's target derives from Object.");
    return {const_cast<std::remove_const_t<Target>*>(target), static_cast<const Object*>(target)->GetLife()};
}

template <auto Function>
detail::BoundFunction<Function> Bind() {
    return {};
}

// A callback that can be compared. Two made by `Bind` from one target and method are equal, so a fresh one
// unsubscribes an earlier one; one made from a lambda equals only its copies. Calling one that is empty, or whose
// target is gone, does nothing and gives a default result. It may be replaced or removed while it runs.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <auto Method>
        requires std::is_invocable_r_v<Result, decltype(Method), typename detail::BoundMethod<Method>::Class*, Args...>
    Delegate(detail::BoundMethod<Method> bound)
        : _target(bound.target), _key(&detail::FunctionKey<Method>), _life(std::move(bound.life)) {
        _invoke = [](void* target, Args... arguments) -> Result {
            using Class = typename detail::BoundMethod<Method>::Class;
            return static_cast<Result>((static_cast<Class*>(target)->*Method)(std::forward<Args>(arguments)...));
        };
    }

    template <auto Function>
        requires std::is_invocable_r_v<Result, decltype(Function), Args...>
    Delegate(detail::BoundFunction<Function>) : _key(&detail::FunctionKey<Function>) {
        _invoke = [](void*, Args... arguments) -> Result {
            return static_cast<Result>(Function(std::forward<Args>(arguments)...));
        };
    }

    template <class Callable>
        requires(!std::is_same_v<Callable, Delegate> && std::is_invocable_r_v<Result, Callable&, Args...>)
    Delegate(Callable callable) : _closure(new Callable(std::move(callable))) {
        _target = _closure.get();
        _invoke = [](void* target, Args... arguments) -> Result {
            return static_cast<Result>((*static_cast<Callable*>(target))(std::forward<Args>(arguments)...));
        };
    }

    // A lambda that is skipped once `owner` is gone: `{this, [this, index] { Select(index); }}`.
    template <class Callable>
        requires std::is_invocable_r_v<Result, Callable&, Args...>
    Delegate(const Object* owner, Callable callable) : Delegate(std::move(callable)) {
        _life = owner->GetLife();
    }

    explicit operator bool() const { return _invoke != nullptr; }
    bool IsTargetGone() const { return _life.HasEnded(); }

    Result operator()(Args... arguments) const {
        if (!_invoke || _life.HasEnded()) {
            if constexpr (std::is_void_v<Result> || std::is_default_constructible_v<Result>)
                return Result();
            else
                ThrowMissing(typeid(Delegate));
        }
        const std::shared_ptr<void> running = _closure;
        return _invoke(_target, std::forward<Args>(arguments)...);
    }

    bool operator==(const Delegate& other) const {
        return _target == other._target && _key == other._key && _life == other._life;
    }
    size_t Hash() const { return std::hash<void*>()(_target) * 31 + std::hash<const void*>()(_key); }

private:
    friend class DelegateKey;

    Result (*_invoke)(void*, Args...) = nullptr;
    void* _target = nullptr;
    const void* _key = nullptr;
    Life _life;
    std::shared_ptr<void> _closure;
};

using Action = Delegate<void()>;

// What makes delegates equal, without their signature, so that one list can hold callbacks of several kinds.
class DelegateKey {
public:
    template <class Signature>
    DelegateKey(const Delegate<Signature>& delegate)
        : _target(delegate._target), _key(delegate._key), _life(delegate._life) {}
    template <auto Method>
    DelegateKey(detail::BoundMethod<Method> bound)
        : _target(bound.target), _key(&detail::FunctionKey<Method>), _life(std::move(bound.life)) {}
    template <auto Function>
    DelegateKey(detail::BoundFunction<Function>) : _key(&detail::FunctionKey<Function>) {}

    explicit operator bool() const { return _target || _key; }
    bool IsTargetGone() const { return _life.HasEnded(); }

    bool operator==(const DelegateKey&) const = default;
    size_t Hash() const { return std::hash<void*>()(_target) * 31 + std::hash<const void*>()(_key); }

private:
    void* _target = nullptr;
    const void* _key = nullptr;
    Life _life;
};

} // namespace ember::inline base

template <class Signature>
struct std::hash<ember::Delegate<Signature>> {
    size_t operator()(const ember::Delegate<Signature>& delegate) const { return delegate.Hash(); }
};
