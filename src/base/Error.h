#pragma once

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ember::inline base {

// A broken contract or bad data. `throw Error("No level {}", level)` formats its message.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : runtime_error(message) {}

    template <class First, class... Rest>
    Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
        : runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

struct ArgumentError : Error {
    using Error::Error;
};

struct OutOfRangeError : ArgumentError {
    using ArgumentError::ArgumentError;
};

struct InvalidOperationError : Error {
    using Error::Error;
};

// Stored or authored data that cannot be used.
struct InvalidDataError : Error {
    using Error::Error;
};

// A handle or pointer was used that leads to nothing.
struct MissingObjectError : Error {
    using Error::Error;
};

struct FileError : Error {
    using Error::Error;
};

// How a cancelled task ends. It is no `Error`, and is never logged as a failure.
struct CancelledError : std::exception {
    const char* what() const noexcept override { return "The operation was cancelled."; }
};

bool IsCancellation(const std::exception_ptr& exception);
std::string MessageOf(const std::exception_ptr& exception);

// A C++ type's name without namespaces, for diagnostics. Names that are data come from type descriptions.
std::string DiagnosticName(const std::type_info& type);

} // namespace ember::inline base
