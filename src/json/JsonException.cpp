#include "json/JsonException.h"

namespace ember::inline json {
namespace {

// Messages quote names and texts from the input. A control character among them is written as an escape, since a NUL
// would end the message, place and all, for whoever reads it as a C string, and the others would garble a log.
std::string Printable(std::string_view message) {
    std::string printable;
    for (const char c : message) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n')
            printable += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        else
            printable += c;
    }
    return printable;
}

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
    : InvalidDataError(Printable(message)), _inner(std::move(inner)) {}

JsonException::JsonException(const std::string& message, JsonLocation location, std::exception_ptr inner)
    : InvalidDataError(Printable(WithLocation(message, location))),
      _location(std::move(location)),
      _inner(std::move(inner)) {}

} // namespace ember::inline json
