#pragma once

#include "base/Error.h"
#include "base/Log.h"

// Warnings and errors written to the log as finished texts, braces and all.
namespace ember::inline foundation::GameLogger {

// There is no plain line of this kind: asking for one throws.
[[noreturn]] inline void Log(std::string_view) {
    throw InvalidOperationError("GameLogger.Log is not implemented");
}

inline void LogWarning(std::string_view text) {
    base::Log::Warning("{}", text);
}

inline void LogError(std::string_view text) {
    base::Log::Error("{}", text);
}

} // namespace ember::inline foundation::GameLogger
