/*
 * Stops with an error naming the field when a needed value is unset.
 */
#include "session/ConfigBase.h"

#include "base/Error.h"

namespace ember::session {

void RequireField(bool isSet, std::string_view field) {
    if (!isSet)
        throw InvalidDataError("\"{}\" needs a value.", field);
}

} // namespace ember::session
