/*
 * Lists the registered types that derive from a base and finds one of them by name. Each function
 * narrows the result of the one before, so the lookup by name also passes over the base itself.
 */
#include "foundation/ReflectionUtility.h"

#include "base/Error.h"

#include <algorithm>

namespace ember::inline foundation::ReflectionUtility {

std::vector<const RecordType*> GetInterfaceImplementationClasses(const RecordType& base) {
    std::vector<const RecordType*> types = TypeRegistry::All();
    // A type without a `make` cannot be created, so it is dropped even when it derives from the
    // base.
    std::erase_if(types, [&](const RecordType* type) { return !type->make || !type->IsA(base); });
    std::ranges::sort(types, {}, &RecordType::name);
    return types;
}

std::vector<const RecordType*> GetInheritedClasses(const RecordType& base) {
    std::vector<const RecordType*> types = GetInterfaceImplementationClasses(base);
    std::erase(types, &base);
    return types;
}

const RecordType& GetInheritedType(const RecordType& base, std::string_view name) {
    for (const RecordType* type : GetInheritedClasses(base))
        if (type->name == name)
            return *type;
    throw ArgumentError("No {} is named {}", base.name, name);
}

} // namespace ember::inline foundation::ReflectionUtility
