#include "json/JsonException.h"

namespace ember::inline json {
namespace {

std::string WithLocation(std::string message, const JsonLocation& location) {
    if (!message.ends_with('\n')) {
        message.erase(0, message.find_first_not_of(' '));
        message.erase(message.find_last_not_of(' ') + 1);
        message += message.ends_with('.') ? " " : ". ";
    }
    message += fmt::format("Path '{}'", location.path);
    if (location.line > 0)
        message += fmt::format(", line {}, position {}", location.line, location.position);
    return message + '.';
}

} // namespace

JsonException::JsonException(const std::string& message, std::exception_ptr inner)
    : InvalidDataError(message), _inner(std::move(inner)) {}

JsonException::JsonException(const std::string& message, JsonLocation location, std::exception_ptr inner)
    : InvalidDataError(WithLocation(message, location)), _location(std::move(location)), _inner(std::move(inner)) {}

} // namespace ember::inline json
