#pragma once

#include "base/Error.h"

namespace ember::inline json {

// Where in a JSON text something stands. Line and position count from 1, and are 0 when unknown.
struct JsonLocation {
    std::string path;
    int line = 0;
    int position = 0;
};

// Saved data that cannot be read, or a value that cannot be written.
class JsonException : public InvalidDataError {
public:
    explicit JsonException(const std::string& message, std::exception_ptr inner = nullptr);
    // The location is appended to the message.
    JsonException(const std::string& message, JsonLocation location, std::exception_ptr inner = nullptr);

    const JsonLocation& Location() const { return _location; }
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    JsonLocation _location;
    std::exception_ptr _inner;
};

} // namespace ember::inline json
