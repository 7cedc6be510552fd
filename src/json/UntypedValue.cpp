/*
 * Loads a single JSON value into the variant alternative of its kind, keeping integers apart from
 * floats; a list or an object returns false and leaves the old value.
 */
#include "json/UntypedValue.h"

#include "base/JsonValue.h"

namespace ember::inline json {

bool UntypedValue::ReadContent(const JsonValue& json) {
    switch (json.GetKind()) {
    case JsonValue::Kind::Null: _value = std::monostate(); return true;
    case JsonValue::Kind::Bool: _value = json.AsBool(); return true;
    case JsonValue::Kind::Integer: _value = json.AsInteger(); return true;
    case JsonValue::Kind::Float: _value = json.AsDouble(); return true;
    case JsonValue::Kind::String: _value = json.AsString(); return true;
    default: return false;
    }
}

} // namespace ember::inline json
