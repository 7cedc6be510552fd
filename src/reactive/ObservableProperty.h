#pragma once

#include "base/Format.h"
#include "reactive/SubscribersList.h"

namespace ember::inline reactive {

// A value that tells of its changes, as a view sees it: hand it out as a const reference. It is an Object, so that a
// view which may outlive it can hold a Handle.
//
//     building->Level().SubscribeAndInvoke(Bind<&LevelBadge::Show>(this));
//
// A callback takes nothing, the value, or the value and the old value; the last two may take a context first. All
// kinds are called in one order. A callback can be subscribed once, whatever its context.
template <class T>
class IObservableProperty : public Object {
public:
    template <class... Parameters>
    using Callback = std::type_identity_t<Delegate<void(const Parameters&...)>>;

    const T& Value() const { return _value; }

    void Subscribe(const Callback<>& callback) const { Add(callback); }
    void Subscribe(const Callback<T>& callback) const { Add(callback); }
    void Subscribe(const Callback<T, T>& callback) const { Add(callback); }
    template <class Context>
    void Subscribe(Context context, const Callback<Context, T>& callback) const {
        Add(callback, context);
    }
    template <class Context>
    void Subscribe(Context context, const Callback<Context, T, T>& callback) const {
        Add(callback, context);
    }

    // The first call is direct: it is never queued, and what it throws reaches the caller.
    void SubscribeAndInvoke(const Callback<>& callback) const { AddAndCall(callback); }
    void SubscribeAndInvoke(const Callback<T>& callback) const { AddAndCall(callback); }
    void SubscribeAndInvoke(const Callback<T, T>& callback) const { AddAndCall(callback); }
    template <class Context>
    void SubscribeAndInvoke(Context context, const Callback<Context, T>& callback) const {
        AddAndCall(callback, context);
    }
    template <class Context>
    void SubscribeAndInvoke(Context context, const Callback<Context, T, T>& callback) const {
        AddAndCall(callback, context);
    }

    void Unsubscribe(const DelegateKey& callback) const { _subscribers.RemoveSubscriber(callback); }

protected:
    struct Change {
        T value;
        T oldValue;
    };

    IObservableProperty() = default;

    mutable SubscribersList<Change> _subscribers;
    T _value{};
    T _oldValue{};

private:
    template <class... Parameters, class... Context>
    static void Call(const Delegate<void(Parameters...)>& callback, const Change& change, const Context&... context) {
        constexpr size_t Values = sizeof...(Parameters) - sizeof...(Context);
        if constexpr (Values == 0)
            callback();
        else if constexpr (Values == 1)
            callback(context..., change.value);
        else
            callback(context..., change.value, change.oldValue);
    }

    void Add(const auto& callback, const auto&... context) const {
        _subscribers.AddSubscriber(callback, [=](const Change& change) { Call(callback, change, context...); });
    }

    void AddAndCall(const auto& callback, const auto&... context) const {
        Add(callback, context...);
        Call(callback, Change{_value, _oldValue}, context...);
    }
};

// What the owner of an observable value may do besides. The first change in its life reports the new value as the old
// one too, so that a counter does not animate up from zero.
template <class T>
class BaseObservableProperty : public IObservableProperty<T> {
public:
    // Tells the subscribers of the last change again.
    void Changed() { this->_subscribers.Invoke(this->_value, this->_oldValue); }
    // Drops the subscribers and keeps the value.
    void Dispose() { this->_subscribers.Clear(); }

    std::string ToString() const {
        if constexpr (requires { *this->_value; })
            return this->_value ? FormatValue(*this->_value) : "null";
        else
            return FormatValue(this->_value);
    }

protected:
    BaseObservableProperty() = default;

    void Set(T value) {
        if (IsSameValue(this->_value, value))
            return;
        this->_oldValue = std::exchange(this->_value, std::move(value));
        if (!std::exchange(_oldValueSet, true))
            this->_oldValue = this->_value;
        Changed();
    }

private:
    bool _oldValueSet = false;
};

template <class T>
class ObservableProperty final : public BaseObservableProperty<T> {
public:
    // An equal value is no change, and nobody hears of it.
    void SetValue(T value) { this->Set(std::move(value)); }
    operator const T&() const { return this->Value(); }
};

} // namespace ember::inline reactive
