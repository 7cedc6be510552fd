/*
 * Carries a cancel request from a source to the callbacks registered on its tokens. Sources and
 * tokens share ownership of one state, while a registration holds it weakly and so never keeps it
 * alive. Registering appends to the state's list under a fresh id, cancelling drains that list
 * from the back, and resetting a registration looks its entry up by id. No mutex guards the state,
 * so calls on it must not overlap between threads.
 */
#include "base/Cancellation.h"

#include <vector>

namespace ember::inline base {

struct detail::CancellationState {
    struct Callback {
        uint64_t id;
        Action action;
    };

    void Cancel() {
        // Set before any callback runs, so a nested Cancel returns at once and a Register made
        // from a callback calls its own callback straight away.
        if (std::exchange(cancelled, true))
            return;
        links.clear();
        std::exception_ptr failure;
        // Each entry leaves the list before it runs, so a callback may reset registrations freely.
        // With A, B and C registered in that order, C runs first, and if it resets A's
        // registration, A never runs.
        while (!callbacks.empty()) {
            const Action action = std::move(callbacks.back().action);
            callbacks.pop_back();
            try {
                action();
            } catch (...) {
                failure = failure ? failure : std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    bool cancelled = false;
    uint64_t lastId = 0;
    std::vector<Callback> callbacks;
    std::vector<CancellationRegistration> links;
    // Keeps a chain of linked sources whole when only its last token is held.
    std::vector<CancellationToken> parents;
};

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        _state = std::move(other._state);
        _id = other._id;
    }
    return *this;
}

void CancellationRegistration::Reset() {
    const auto state = std::exchange(_state, {}).lock();
    if (!state)
        return;
    for (auto callback = state->callbacks.begin(); callback != state->callbacks.end(); ++callback) {
        if (callback->id == _id) {
            // What the callback captured may hold registrations too, so it dies after the list is whole again.
            const Action removed = std::move(callback->action);
            state->callbacks.erase(callback);
            return;
        }
    }
}

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested())
        throw CancelledError();
}

CancellationRegistration CancellationToken::Register(Action callback) const {
    CancellationRegistration registration;
    if (IsCancellationRequested()) {
        callback();
    } else if (_state) {
        registration._state = _state;
        registration._id = ++_state->lastId;
        _state->callbacks.push_back({registration._id, std::move(callback)});
    }
    return registration;
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    source._state->parents = tokens;
    for (const CancellationToken& token : tokens) {
        // The source holds its parents strongly, and their lists hold this callback, so a strong
        // capture would make a cycle that keeps both alive.
        CancellationRegistration link = token.Register([weak = std::weak_ptr(source._state)] {
            if (const auto state = weak.lock())
                state->Cancel();
        });
        source._state->links.push_back(std::move(link));
    }
    return source;
}

CancellationToken CancellationSource::Token() const {
    CancellationToken token;
    token._state = _state;
    return token;
}

bool CancellationSource::IsCancellationRequested() const {
    return Token().IsCancellationRequested();
}

void CancellationSource::Cancel() const {
    if (const auto state = _state)
        state->Cancel();
}

CancellationToken CancellationSource::Restart() {
    // The new state is in place before the old callbacks run, so one that asks this source for a
    // token gets the fresh one.
    const CancellationSource old = std::exchange(*this, CancellationSource());
    CancellationToken token = Token();
    old.Cancel();
    return token;
}

} // namespace ember::inline base
