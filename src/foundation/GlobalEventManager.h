#pragma once

#include <type_traits>
#include <typeinfo>

// The bus on which the parts of the game tell each other news. An event is a plain struct:
//
//     class PorchLamp : public Component, public ISubscriber<DuskEvent, DawnEvent> {
//         void OnEnable() override { GlobalEventManager::Subscribe(*this); }
//         void OnEvent(const DuskEvent& event) override;
//         void OnEvent(const DawnEvent& event) override;
//     };
//
//     GlobalEventManager::Publish(DuskEvent{day});
//
// Delivery is immediate, by exact type, in order of subscription, to those who were subscribed when it began: one who
// unsubscribes meanwhile still gets the event, one who is destroyed does not. A handler's exception ends the delivery
// and reaches the publisher. The bus owns no subscriber, and forgets each as it dies. Main thread only.
namespace ember::inline base {
class Object;
template <class T>
class Task;
} // namespace ember::inline base

namespace ember::inline foundation {

class EventSlot;

// What all the subscriber interfaces of one object share, so that a base class can subscribe its heirs' events too.
class EventSubscriber {
public:
    EventSubscriber(const EventSubscriber&) = delete;
    EventSubscriber& operator=(const EventSubscriber&) = delete;

protected:
    EventSubscriber() = default;
    virtual ~EventSubscriber() = default;

private:
    friend class EventBus;
    friend class EventSlot;

    EventSlot* _firstSlot = nullptr;
};

// One kind of event that a subscriber handles.
class EventSlot {
public:
    using Handler = void (*)(EventSlot& slot, const void* event);

    EventSlot(const EventSlot&) = delete;
    EventSlot& operator=(const EventSlot&) = delete;

protected:
    EventSlot(EventSubscriber& subscriber, const std::type_info& event, Handler handler);
    ~EventSlot();

private:
    friend class EventBus;

    const std::type_info& _eventType;
    Handler _eventHandler;
    EventSlot* _nextSlot = nullptr;
    const Object* _slotOwner = nullptr; // A destroyed scene object can stay in memory for a while.
    bool _everSubscribed = false;
};

template <class Event>
class EventHandler : public virtual EventSubscriber, private EventSlot {
public:
    virtual void OnEvent(const Event& event) = 0;

protected:
    EventHandler()
        : EventSlot(*this, typeid(Event), [](EventSlot& slot, const void* event) {
              static_cast<EventHandler&>(slot).OnEvent(*static_cast<const Event*>(event));
          }) {}
};

template <class... Events>
class ISubscriber : public EventHandler<Events>... {};

// The bus starts the handler and does not wait for it.
template <class Event>
class IAsyncSubscriber : public EventHandler<Event> {
public:
    virtual Task<void> OnEventAsync(Event event) = 0;

private:
    void OnEvent(const Event& event) final { static_cast<void>(OnEventAsync(event)); }
};

namespace GlobalEventManager {

// A second subscription logs an error and doubles the deliveries. One Unsubscribe undoes both.
void Subscribe(EventSubscriber& subscriber);
void Unsubscribe(EventSubscriber& subscriber);
void UnsubscribeAll();
void RemoveDisposedSubscribers();

void Deliver(const std::type_info& type, const void* event);

template <class Event>
void Publish(const Event& event) {
    static_assert(std::is_class_v<Event>, "Publish the event itself, not a pointer to it");
    if constexpr (std::is_polymorphic_v<Event>)
        Deliver(typeid(event), dynamic_cast<const void*>(&event));
    else
        Deliver(typeid(Event), &event);
}

} // namespace GlobalEventManager

// For a base class that subscribes whatever its heirs handle.
class GlobalEventSubscriber : public virtual EventSubscriber {
public:
    void Subscribe() { GlobalEventManager::Subscribe(*this); }
    void Unsubscribe() { GlobalEventManager::Unsubscribe(*this); }
};

} // namespace ember::inline foundation
