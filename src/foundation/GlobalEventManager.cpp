/*
 * Keeps lists of event slots by event type, and calls their handlers when an event is published.
 * Each slot links itself into its subscriber's chain when constructed, and Subscribe walks that
 * chain to enter the slots into the lists. Deliver works on a copy of a list, so handlers may
 * subscribe, unsubscribe, publish or destroy subscribers meanwhile. The GlobalEventManager
 * functions pass their calls on to the single EventBus.
 */
#include "foundation/GlobalEventManager.h"

#include "base/Log.h"
#include "base/Object.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ember::inline foundation {

class EventBus {
public:
    // Never destroyed, so that a subscriber may die at any point of the shutdown.
    static EventBus& Instance() {
        static EventBus& bus = *new EventBus;
        return bus;
    }

    void Subscribe(EventSubscriber& subscriber) {
        for (EventSlot* slot = subscriber._firstSlot; slot; slot = slot->_nextSlot) {
            std::vector<EventSlot*>& slots = _subscribers[slot->_eventType];
            if (std::ranges::find(slots, slot) != slots.end())
                Log::Error("Double subscribe");
            // The cast waits until subscription because a slot is constructed before its
            // subscriber is complete. It gives null for a subscriber that is not an Object.
            slot->_slotOwner = dynamic_cast<const Object*>(&subscriber);
            slot->_everSubscribed = true;
            slots.push_back(slot);
        }
    }

    // Leaves `_deliveries` alone, so a delivery under way still reaches these slots.
    void Unsubscribe(EventSubscriber& subscriber) {
        for (EventSlot* slot = subscriber._firstSlot; slot; slot = slot->_nextSlot)
            if (slot->_everSubscribed)
                std::erase(_subscribers[slot->_eventType], slot);
    }

    void UnsubscribeAll() { _subscribers.clear(); }

    // Deliver skips destroyed owners anyway; this takes their slots out of the lists.
    void RemoveDisposedSubscribers() {
        for (auto& [type, slots] : _subscribers)
            std::erase_if(slots, IsGone);
    }

    void Forget(EventSlot& slot) {
        std::erase(_subscribers[slot._eventType], &slot);
        // The entry is set to null rather than erased, because running deliveries hold indexes
        // into this vector.
        std::ranges::replace(_deliveries, &slot, nullptr);
    }

    void Deliver(const std::type_info& type, const void* event) {
        const auto found = _subscribers.find(type);
        if (found == _subscribers.end())
            return;

        // The copy is made before the first handler runs, and `found` is not used after it, since
        // a handler may change the map.
        const Delivery delivery(_deliveries, found->second);
        // Goes by index because a nested publication can grow the vector and move its storage. If
        // this one holds 0 to 2, a nested one with two subscribers uses 3 and 4.
        for (size_t i = delivery.begin; i < delivery.end; ++i)
            if (EventSlot* slot = _deliveries[i]; !IsGone(slot))
                slot->_eventHandler(*slot, event);
    }

private:
    // One publication's copy of its subscribers, on top of the copies of the publications that it interrupts.
    struct Delivery {
        Delivery(std::vector<EventSlot*>& stack, const std::vector<EventSlot*>& slots)
            : stack(stack), begin(stack.size()), end(begin + slots.size()) {
            stack.insert(stack.end(), slots.begin(), slots.end());
        }
        // Also runs when a handler throws, so the publications below find the stack as they left
        // it.
        ~Delivery() { stack.resize(begin); }

        std::vector<EventSlot*>& stack;
        size_t begin;
        size_t end;
    };

    static bool IsGone(const EventSlot* slot) { return !slot || (slot->_slotOwner && slot->_slotOwner->IsDestroyed()); }

    std::unordered_map<std::type_index, std::vector<EventSlot*>> _subscribers;
    std::vector<EventSlot*> _deliveries;
};

// `_nextSlot` takes the old head of the chain before the body makes this slot the new head.
EventSlot::EventSlot(EventSubscriber& subscriber, const std::type_info& event, Handler handler)
    : _eventType(event), _eventHandler(handler), _nextSlot(subscriber._firstSlot) {
    subscriber._firstSlot = this;
}

EventSlot::~EventSlot() {
    // The flag stays set after Unsubscribe, because a running delivery may still hold this slot.
    if (_everSubscribed)
        EventBus::Instance().Forget(*this);
}

void GlobalEventManager::Subscribe(EventSubscriber& subscriber) {
    EventBus::Instance().Subscribe(subscriber);
}

void GlobalEventManager::Unsubscribe(EventSubscriber& subscriber) {
    EventBus::Instance().Unsubscribe(subscriber);
}

void GlobalEventManager::UnsubscribeAll() {
    EventBus::Instance().UnsubscribeAll();
}

void GlobalEventManager::RemoveDisposedSubscribers() {
    EventBus::Instance().RemoveDisposedSubscribers();
}

void GlobalEventManager::Deliver(const std::type_info& type, const void* event) {
    EventBus::Instance().Deliver(type, event);
}

} // namespace ember::inline foundation
