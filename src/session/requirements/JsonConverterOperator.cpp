/*
 * Maps an operator to its sign and back by position in VALUES, whose order must therefore match
 * the enumeration.
 */
#include "base/Checked.h"
#include "session/requirements/Requirement.h"
#include "json/JsonReader.h"
#include "json/JsonWriter.h"

#include <algorithm>

namespace ember::session {

void JsonConverterOperator::Write(JsonWriter& writer, const TypeInfo&, const void* field) const {
    writer.WriteString(At(VALUES, static_cast<int>(*static_cast<const Operator*>(field))));
}

void JsonConverterOperator::Read(const JsonReader&, const JsonValue& json, const TypeInfo&, void* field) const {
    // "<=" is found at index 3, which is LE. Unknown text, or a value that is not text, becomes
    // -1.
    const auto sign = json.IsString() ? std::ranges::find(VALUES, json.AsString()) : std::end(VALUES);
    *static_cast<Operator*>(field) = static_cast<Operator>(sign == std::end(VALUES) ? -1 : sign - VALUES);
}

} // namespace ember::session
