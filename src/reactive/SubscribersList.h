#pragma once

#include "base/Delegate.h"

#include <cmath>
#include <functional>
#include <memory>

namespace ember::inline reactive {

// The part of SubscribersList that does not depend on the notification's type.
class SubscribersListBase {
public:
    SubscribersListBase() = default;
    SubscribersListBase(const SubscribersListBase&) = delete;
    SubscribersListBase& operator=(const SubscribersListBase&) = delete;
    ~SubscribersListBase() { Clear(); }

    int Count() const;
    // An unknown callback is ignored.
    void RemoveSubscriber(const DelegateKey& onValueChanged);
    // Also ends a pass that is under way. The list stays usable.
    void Clear();

protected:
    using Subscriber = std::function<void(const void* notification)>;

    void Add(const DelegateKey& onValueChanged, Subscriber subscriber);
    bool IsInvoking() const;
    void Run(const void* notification);
    void Enqueue(std::shared_ptr<const void> notification);

    struct State;
    // Made by the first subscription. A pass shares it, because a subscriber may destroy the list.
    std::shared_ptr<State> _state;
};

// The subscribers of an observable, called in the order in which they came. The list is live: one that is added during
// a pass is called in it, and one that is removed is not. A notification raised during a pass waits for a pass of its
// own. What a subscriber throws is logged. Subscribers whose target has died are dropped. Main thread only.
template <class Notification>
class SubscribersList final : public SubscribersListBase {
public:
    // Throws for an empty callback, and for one that is subscribed already.
    template <class Call>
    void AddSubscriber(const DelegateKey& onValueChanged, Call call) {
        Add(onValueChanged, [call = std::move(call)](const void* notification) {
            call(*static_cast<const Notification*>(notification));
        });
    }

    // The notification is a copy of the values, made only if somebody has ever subscribed.
    template <class... Values>
    void Invoke(const Values&... values) {
        if (!_state)
            return;
        Notification notification{values...};
        if (IsInvoking())
            Enqueue(std::make_shared<Notification>(std::move(notification)));
        else
            Run(&notification);
    }
};

// Whether storing `b` over `a` would be no change. NaN over NaN is none, unless the type's own == decides.
template <class T>
bool IsSameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        return [&]<size_t... Index>(std::index_sequence<Index...>) {
            return (IsSameValue(get<Index>(a), get<Index>(b)) && ...);
        }(std::make_index_sequence<std::tuple_size_v<T>>());
    } else {
        return a == b;
    }
}

} // namespace ember::inline reactive
