#pragma once

#include <fmt/core.h>

#include <exception>
#include <string_view>

namespace ember::inline base {

enum class LogLevel { Info, Warning, Error };

// While one exists it receives every line, whatever the filter, in place of standard error. The newest wins.
class LogSink {
public:
    // Called under the log's lock, from any thread.
    virtual void Write(LogLevel level, std::string_view line) = 0;

protected:
    ~LogSink() = default;
};

// Safe to call from any thread.
namespace Log {

// Lines below `level` are not printed.
void SetFilter(LogLevel level);
void AddSink(LogSink& sink);
void RemoveSink(LogSink& sink);

void Write(LogLevel level, std::string_view line);
void Write(LogLevel level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void Info(fmt::format_string<const Args&...> format, const Args&... arguments) {
    Write(LogLevel::Info, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Warning(fmt::format_string<const Args&...> format, const Args&... arguments) {
    Write(LogLevel::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Error(fmt::format_string<const Args&...> format, const Args&... arguments) {
    Write(LogLevel::Error, format, fmt::make_format_args(arguments...));
}

// An error line with the exception's type and message; by default the one being handled. Cancellation is silent.
void Exception(const std::exception_ptr& exception = std::current_exception());

// Calls `action`, and logs what it throws.
template <class Action>
void Guarded(Action&& action) {
    try {
        action();
    } catch (...) {
        Exception();
    }
}

} // namespace Log
} // namespace ember::inline base
