#pragma once

#include "base/TypeInfo.h"

#include <string_view>
#include <vector>

namespace ember::inline foundation {

// Searches among the registered types. Results are concrete types in the order of their names.
namespace ReflectionUtility {

// Whatever can stand in for `base`, itself included.
std::vector<const RecordType*> GetInterfaceImplementationClasses(const RecordType& base);
// The same without `base` itself.
std::vector<const RecordType*> GetInheritedClasses(const RecordType& base);
// Throws when no heir has that name.
const RecordType& GetInheritedType(const RecordType& base, std::string_view name);

} // namespace ReflectionUtility

} // namespace ember::inline foundation
