#pragma once

#include "base/Delegate.h"

#include <initializer_list>

namespace ember::inline base {

namespace detail {
struct CancellationState;
}

// Keeps a callback on a token, and takes it off when it goes.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&&) noexcept = default;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Reset(); }

    void Reset();

private:
    friend class CancellationToken;

    std::weak_ptr<detail::CancellationState> _state;
    uint64_t _id = 0;
};

// Tells work that it is no longer wanted. The default token is never cancelled.
class CancellationToken {
public:
    bool CanBeCancelled() const { return _state != nullptr; }
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

    // Calls `callback` at once when the token is cancelled already.
    CancellationRegistration Register(Action callback) const;

private:
    friend class CancellationSource;

    std::shared_ptr<detail::CancellationState> _state;
};

// The right to cancel a token. Copies share one token. Dropping the source does not cancel it.
class CancellationSource {
public:
    CancellationSource();
    // A source that is also cancelled with any of `tokens`.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;

    // Runs the callbacks inside the call, newest first. The first exception among them is passed on afterwards.
    void Cancel() const;
    // Cancels, and takes a fresh token for the next run.
    CancellationToken Restart();

    // Equal when they share one token.
    friend bool operator==(const CancellationSource&, const CancellationSource&) = default;

private:
    std::shared_ptr<detail::CancellationState> _state;
};

} // namespace ember::inline base
