#pragma once

#include "base/Delegate.h"

#include <vector>

namespace ember::inline base {

// A multicast callback. Raising it calls the listeners that it had at that moment, in order, and lets their
// exceptions through. A listener may destroy the event.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    void operator+=(Listener listener) {
        if (!listener)
            return;
        Listeners& listeners = Edit();
        std::erase_if(listeners, [](const Listener& old) { return old.IsTargetGone(); });
        listeners.push_back(std::move(listener));
    }

    // Removes the newest equal listener, if there is one.
    void operator-=(const Listener& listener) {
        for (size_t i = Count(); i-- > 0;) {
            if ((*_listeners)[i] == listener) {
                Listeners& listeners = Edit();
                listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void operator()(Args... arguments) const {
        if (const std::shared_ptr<const Listeners> snapshot = _listeners) {
            for (const Listener& listener : *snapshot)
                listener(arguments...);
        }
    }

    void Clear() { _listeners.reset(); }
    size_t Count() const { return _listeners ? _listeners->size() : 0; }

private:
    using Listeners = std::vector<Listener>;

    // The list is copied only when it changes while it is being walked.
    Listeners& Edit() {
        if (_listeners.use_count() != 1)
            _listeners = std::make_shared<Listeners>(_listeners ? *_listeners : Listeners());
        return *_listeners;
    }

    std::shared_ptr<Listeners> _listeners;
};

} // namespace ember::inline base
