/*
 * Keeps callbacks in the order they were subscribed, finds them by delegate key, and calls them
 * with a type-erased notification. Run makes one pass for its own notification and then one for
 * each that Enqueue has queued, in order. Callbacks may add, remove or clear subscribers during a
 * pass: nextNode holds the place to go on from, and removed entries stay alive until Run ends.
 */
#include "reactive/SubscribersList.h"

#include "base/Log.h"

#include <list>
#include <unordered_map>

namespace ember::inline reactive {
namespace {

constexpr size_t MaxQueuedActions = 1025;

void RequireCallback(const DelegateKey& onValueChanged) {
    if (!onValueChanged)
        throw ArgumentError("onValueChanged is empty.");
}

} // namespace

struct SubscribersListBase::State {
    struct Entry {
        DelegateKey key;
        Subscriber subscriber;
    };
    using Node = std::list<Entry>::iterator;

    struct KeyHash {
        size_t operator()(const DelegateKey& key) const { return key.Hash(); }
    };

    // Splicing moves the entry without destroying its callback or invalidating its iterator.
    // nextNode has to step past it first, or the pass would go on into the removed list.
    void Remove(Node node) {
        if (node == nextNode)
            ++nextNode;
        subscriberNodes.erase(node->key);
        removed.splice(removed.end(), subscribers, node);
    }

    // What a subscriber captured may unsubscribe as it dies, so it dies only when the lists are whole.
    void ReleaseRemoved() {
        if (!invokeInProgress)
            std::exchange(removed, {});
    }

    // Add calls this when the count reaches sweepAt. If 10 of the first 16 survive, the next sweep
    // comes at 2 * 10 + 16 = 36, so the full walk stays rare as the list grows.
    void RemoveDead() {
        for (Node node = subscribers.begin(); node != subscribers.end();)
            if (const Node current = node++; current->key.IsTargetGone())
                Remove(current);
        sweepAt = 2 * subscribers.size() + FirstSweep;
    }

    void RunPass(const void* notification) {
        for (Node node = subscribers.begin(); node != subscribers.end(); node = nextNode) {
            nextNode = std::next(node);
            if (node->key.IsTargetGone())
                Remove(node);
            else
                Log::Guarded([&] { node->subscriber(notification); });
        }
    }

    static constexpr size_t FirstSweep = 16;

    std::list<Entry> subscribers;
    std::unordered_map<DelegateKey, Node, KeyHash> subscriberNodes;
    // Kept until the pass is over: one of them may be running.
    std::list<Entry> removed;
    std::list<std::shared_ptr<const void>> actions;
    Node nextNode = subscribers.end();
    bool invokeInProgress = false;
    // A value that never changes has no passes to drop its dead subscribers.
    size_t sweepAt = FirstSweep;
};

int SubscribersListBase::Count() const {
    return _state ? static_cast<int>(_state->subscribers.size()) : 0;
}

void SubscribersListBase::Add(const DelegateKey& onValueChanged, Subscriber subscriber) {
    RequireCallback(onValueChanged);
    if (!_state)
        _state = std::make_shared<State>();
    const std::shared_ptr<State> state = _state;
    if (state->subscriberNodes.contains(onValueChanged))
        throw InvalidOperationError("Multiple subscriptions of the same delegate are not allowed.");

    const auto node = state->subscribers.insert(state->subscribers.end(), {onValueChanged, std::move(subscriber)});
    state->subscriberNodes.emplace(onValueChanged, node);
    // While the last entry runs, nextNode is already the end. Pointing it at the new node lets the
    // running pass reach that one too.
    if (state->invokeInProgress && state->nextNode == state->subscribers.end())
        state->nextNode = node;
    if (state->subscribers.size() >= state->sweepAt) {
        state->RemoveDead();
        state->ReleaseRemoved();
    }
}

void SubscribersListBase::RemoveSubscriber(const DelegateKey& onValueChanged) {
    RequireCallback(onValueChanged);
    if (!_state)
        return;
    if (const auto found = _state->subscriberNodes.find(onValueChanged); found != _state->subscriberNodes.end()) {
        _state->Remove(found->second);
        _state->ReleaseRemoved();
    }
}

void SubscribersListBase::Clear() {
    if (!_state)
        return;
    while (!_state->subscribers.empty())
        _state->Remove(_state->subscribers.begin());
    _state->ReleaseRemoved();
}

// Needs the state that the first Add creates, as do Enqueue and Run.
bool SubscribersListBase::IsInvoking() const {
    return _state->invokeInProgress;
}

// Up to 1025 notifications can wait; one more throws, which ends a loop of callbacks that keep
// raising new changes.
void SubscribersListBase::Enqueue(std::shared_ptr<const void> notification) {
    if (_state->actions.size() >= MaxQueuedActions)
        throw InvalidOperationError("Too many actions in queue. Possible infinite loop.");
    _state->actions.push_back(std::move(notification));
}

void SubscribersListBase::Run(const void* notification) {
    // This copy keeps the state alive if a callback destroys the list itself.
    const std::shared_ptr<State> state = _state;
    state->invokeInProgress = true;
    state->RunPass(notification);
    while (!state->actions.empty()) {
        // Taken off the queue before its pass, because the callbacks may add more at the back.
        const std::shared_ptr<const void> action = std::move(state->actions.front());
        state->actions.pop_front();
        state->RunPass(action.get());
    }
    state->invokeInProgress = false;
    state->ReleaseRemoved();
}

} // namespace ember::inline reactive
