#pragma once

#include "base/Event.h"
#include "base/Handle.h"
#include "base/Task.h"
#include "engine/Waits.h"
#include "foundation/GlobalEventManager.h"
#include "reactive/ObservableList.h"
#include "reactive/ObservableProperty.h"

#include <optional>

// An awaiter turns a notification into a task. It listens from its construction until it is disposed or destroyed, so
// it can be made before the thing that it waits for is started. Wait looks once a frame. No predicate accepts anything.
//
//     EventAwaiter<UIClosedEvent> closed([&](const UIClosedEvent& event) { return event.Ui == popup; });
//     popup->Show();
//     co_await closed.Wait(token);
namespace ember::inline foundation {

template <class T>
using Predicate = Delegate<bool(const T&)>;

// The first event on the bus that passes the test.
template <class T>
class EventAwaiter final : public Object, public ISubscriber<T> {
public:
    explicit EventAwaiter(Predicate<T> eventPredicate = {}) : _eventPredicate(std::move(eventPredicate)) {
        GlobalEventManager::Subscribe(*this);
    }

    Task<T> Wait(CancellationToken token = {}) {
        co_await WaitUntil({this, [this] { return _event.has_value(); }}, token);
        co_return *_event;
    }
    // Whether an event that passes has come, for a wait that ends on more than this one.
    bool Received() const { return _event.has_value(); }

    void Dispose() { GlobalEventManager::Unsubscribe(*this); }

private:
    void OnEvent(const T& event) override {
        if (!_event && (!_eventPredicate || _eventPredicate(event)))
            _event.emplace(event);
    }

    Predicate<T> _eventPredicate;
    std::optional<T> _event;
};

namespace EventUtils {

template <class T>
Task<> WaitAsync(Predicate<T> eventPredicate = {}, CancellationToken token = {}) {
    EventAwaiter<T> awaiter(std::move(eventPredicate));
    co_await awaiter.Wait(token);
}

} // namespace EventUtils

// A change that leaves the property passing the test. The value that it has to begin with does not count, and a later
// change in the same frame can take the success back.
template <class T>
class ObservableAwaiter final : public Object {
public:
    explicit ObservableAwaiter(const IObservableProperty<T>& observable, Predicate<T> predicate = {})
        : _predicate(std::move(predicate)), _observable(&observable) {
        observable.Subscribe(Bind<&ObservableAwaiter::OnObservableValueChange>(this));
    }
    ~ObservableAwaiter() override { Dispose(); }

    Task<T> Wait() {
        co_await WaitUntil({this, [this] { return _done; }});
        co_return _observable->Value();
    }

    void Dispose() {
        if (_observable)
            _observable->Unsubscribe(Bind<&ObservableAwaiter::OnObservableValueChange>(this));
    }

private:
    void OnObservableValueChange() { _done = !_predicate || _predicate(_observable->Value()); }

    bool _done = false;
    Predicate<T> _predicate;
    Handle<const IObservableProperty<T>> _observable;
};

// An added element that passes the test. Of those added within one frame only the last counts.
template <class T>
class ObservableListAddAwaiter final : public Object {
public:
    explicit ObservableListAddAwaiter(const IObservableList<T>& observable, Predicate<T> predicate = {})
        : _predicate(std::move(predicate)), _observable(&observable) {
        observable.SubscribeToAdd(Bind<&ObservableListAddAwaiter::OnObservableValueChange>(this));
    }
    ~ObservableListAddAwaiter() override { Dispose(); }

    Task<T> Wait() {
        co_await WaitUntil({this, [this] { return _done; }});
        co_return _addedElement;
    }

    void Dispose() {
        if (_observable)
            _observable->UnsubscribeFromAdd(Bind<&ObservableListAddAwaiter::OnObservableValueChange>(this));
    }

private:
    void OnObservableValueChange(const T& addedElement) {
        _addedElement = addedElement;
        _done = !_predicate || _predicate(addedElement);
    }

    bool _done = false;
    Predicate<T> _predicate;
    Handle<const IObservableList<T>> _observable;
    T _addedElement{};
};

// The first firing of a plain event, such as a button's click. The event may die first, so the awaiter never reaches
// back into it: it ends its listener's life instead, and the event drops the listener by itself.
class EngineEventAwaiter final : public Object {
public:
    template <class... Args>
    explicit EngineEventAwaiter(Event<Args...>& event) {
        event += {&*_listening, [this](const Args&...) { OnEvent(); }};
    }

    Task<> Wait(CancellationToken token = {}) {
        return WaitUntil({this, [this] { return _done; }}, token);
    }
    void Dispose() { _listening.reset(); }

private:
    void OnEvent() {
        _done = true;
        Dispose();
    }

    bool _done = false;
    std::optional<Object> _listening{std::in_place};
};

template <class... Args>
Task<> WaitAsync(Event<Args...>* event, CancellationToken token = {}) {
    EngineEventAwaiter awaiter(*event);
    co_await awaiter.Wait(token);
}

} // namespace ember::inline foundation
