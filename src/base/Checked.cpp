/*
 * Turns failed checks from the header's templates into typed exceptions, whose messages name the
 * types without their namespaces or give the index and the size.
 */
#include "base/Checked.h"

namespace ember::inline base {

void ThrowMissing(const std::type_info& type) {
    throw MissingObjectError("The {} is missing or has been destroyed.", DiagnosticName(type));
}

void ThrowOutOfRange(int64_t index, size_t size) {
    throw OutOfRangeError("Index {} is outside a collection of {}.", index, size);
}

void ThrowBadCast(const std::type_info& actual, const std::type_info& wanted) {
    throw InvalidOperationError("A {} is not a {}.", DiagnosticName(actual), DiagnosticName(wanted));
}

} // namespace ember::inline base
