/*
 * Sorts stored exceptions by rethrowing them, and makes short type names for messages.
 */
#include "base/Error.h"

#include <cstdlib>
#include <cxxabi.h>

namespace ember::inline base {

bool IsCancellation(const std::exception_ptr& exception) {
    if (!exception)
        return false;
    try {
        std::rethrow_exception(exception);
    } catch (const CancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The pointer must not be null, because rethrowing a null one is undefined.
std::string MessageOf(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "Unknown exception";
    }
}

std::string DiagnosticName(const std::type_info& type) {
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = demangled ? demangled : type.name();
    std::free(demangled);

    if (name.ends_with('*'))
        name.pop_back();
    // Searching back from the first `<` leaves template arguments whole: `a::List<b::Item>` gives
    // `List<b::Item>`, where the last `::` would give `Item>`.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace ember::inline base
