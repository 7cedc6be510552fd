/*
 * Gives the default ways to read an asset: JSON goes into the described fields of the object's
 * real, derived type, and a file of another kind is refused until a type overrides Import.
 */
#include "engine/assets/Asset.h"

#include "engine/assets/ContentReader.h"

namespace ember::inline engine {

void Asset::Read(ContentReader& reader, const JsonValue& json) {
    const TypedValue self = RealTypeOf(*this);
    reader.Read(*self.type, self.address, json);
}

void Asset::Import(std::string_view, std::string_view extension) {
    throw InvalidDataError("a {} cannot be read from a {} file", DiagnosticName(typeid(*this)), extension);
}

} // namespace ember::inline engine
