#pragma once

#include "base/Log.h"

#include <utility>

namespace ember::inline base {

// Runs a function when the scope ends, however it ends. In a coroutine that includes its destruction at shutdown.
// What the function throws is logged.
template <class Function>
class ScopeExit {
public:
    explicit ScopeExit(Function function) : _function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { Log::Guarded(_function); }

private:
    Function _function;
};

} // namespace ember::inline base
