/*
 * Sends each log line to the newest registered sink or, when there is none, to standard error if
 * it passes the filter. One mutex guards the filter and the sinks, and it stays locked while a
 * line is written.
 */
#include "base/Log.h"

#include "base/Error.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace ember::inline base::Log {
namespace {

struct State {
    std::mutex mutex;
    LogLevel filter = LogLevel::Info;
    std::vector<LogSink*> sinks;
};

// Created on first use, so even static constructors can log.
State& GetState() {
    static State state;
    return state;
}

constexpr const char* LevelNames[] = {"info", "warning", "error"};

} // namespace

void SetFilter(LogLevel level) {
    const std::lock_guard lock(GetState().mutex);
    GetState().filter = level;
}

void AddSink(LogSink& sink) {
    const std::lock_guard lock(GetState().mutex);
    GetState().sinks.push_back(&sink);
}

void RemoveSink(LogSink& sink) {
    const std::lock_guard lock(GetState().mutex);
    // Sinks may be removed in any order.
    std::erase(GetState().sinks, &sink);
}

void Write(LogLevel level, std::string_view line) {
    State& state = GetState();
    // The mutex is not recursive, so a sink must not log from its own `Write`.
    const std::lock_guard lock(state.mutex);
    if (!state.sinks.empty())
        state.sinks.back()->Write(level, line);
    else if (level >= state.filter)
        std::fputs(fmt::format("{}: {}\n", LevelNames[static_cast<int>(level)], line).c_str(), stderr);
}

void Write(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    // Formats before the lock is taken.
    Write(level, fmt::vformat(format, arguments));
}

void Exception(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const CancelledError&) {
        return;
    } catch (const std::exception& known) {
        Error("{}: {}", DiagnosticName(typeid(known)), known.what());
    } catch (...) {
        Error("Unknown exception");
    }
}

} // namespace ember::inline base::Log
