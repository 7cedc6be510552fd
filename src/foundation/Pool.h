#pragma once

#include "base/Log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ember::inline foundation {

// The hook that does nothing.
struct NoHook {
    void operator()(const auto&) const {}
};

// Idle instances waiting to be used again, last in first out. T is a smart pointer. Each thread has its own stack.
template <class T>
class Pool {
public:
    template <class Create, class OnPop = NoHook>
    static T PopOrCreate(Create create, OnPop onPop = {}, bool invokeOnPopForNew = true) {
        std::vector<T>& values = Values();
        const bool isNew = values.empty();
        T value = isNew ? create() : std::move(values.back());
        if (!isNew)
            values.pop_back();
        if (!isNew || invokeOnPopForNew)
            onPop(value);
        return value;
    }

    template <class OnPush = NoHook>
    static void Push(T value, OnPush onPush = {}, bool checkDuplicates = true) {
        std::vector<T>& values = Values();
        if (checkDuplicates && std::ranges::find(values, value) != values.end()) {
            Log::Warning("[Brixel.Pool] Trying push [{0}] that already contains in pool",
                         static_cast<const void*>(std::to_address(value)));
            return;
        }
        onPush(value);
        values.push_back(std::move(value));
    }

private:
    static std::vector<T>& Values() {
        thread_local std::vector<T> values;
        return values;
    }
};

// Default-constructed objects from the pool, for users that keep them for longer than a scope.
namespace PoolUtility {

template <class T>
std::unique_ptr<T> Pull() {
    return Pool<std::unique_ptr<T>>::PopOrCreate([] { return std::make_unique<T>(); });
}

// Gives the object back as it is.
template <class T>
void Push(std::unique_ptr<T> value) {
    Pool<std::unique_ptr<T>>::Push(std::move(value), NoHook(), false);
}

// Empties a container, or anything else with a clear member.
struct Empty {
    template <class T>
    void operator()(T& value) const {
        if constexpr (requires { value.clear(); })
            value.clear();
    }
};

// Gives the object back emptied and leaves the pointer null. A null pointer is left alone.
template <class T>
void PushToPool(std::unique_ptr<T>& value) {
    if (!value)
        return;
    Empty()(*value);
    Push(std::move(value));
}

} // namespace PoolUtility

// Holds a pooled T for the length of a scope. Reset runs when it is taken and again when it is returned, so that an
// idle container keeps nothing alive.
template <class T, class Reset = PoolUtility::Empty>
class PooledScope {
public:
    PooledScope() : _value(PoolUtility::Pull<T>()) { Reset()(*_value); }
    PooledScope(PooledScope&&) noexcept = default;
    ~PooledScope() {
        if (!_value)
            return;
        Reset()(*_value);
        PoolUtility::Push(std::move(_value));
    }

    T& operator*() const { return *_value; }
    T* operator->() const { return _value.get(); }

private:
    std::unique_ptr<T> _value;
};

} // namespace ember::inline foundation
