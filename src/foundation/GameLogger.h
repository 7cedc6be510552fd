#pragma once

#include "base/Log.h"

// Writes a finished text to the log as it is, braces and all.
namespace ember::inline foundation::GameLogger {

inline void Log(std::string_view text) {
    base::Log::Info("{}", text);
}

inline void LogWarning(std::string_view text) {
    base::Log::Warning("{}", text);
}

inline void LogError(std::string_view text) {
    base::Log::Error("{}", text);
}

} // namespace ember::inline foundation::GameLogger
