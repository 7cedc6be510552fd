/*
 * Turns one described value into JSON text with a writer made for that call, and offers quick
 * tests of a text's outer brackets that parse nothing.
 */
#include "json/JsonHelper.h"

#include "json/JsonTags.h"

namespace ember::inline json::JsonHelper {

std::string detail::Serialize(const TypeInfo& declared, TypedValue value, Formatting formatting, RootTag rootTag) {
    JsonWriter writer(formatting);
    if (rootTag == RootTag::Never) {
        writer.WriteUntagged(*value.type, value.address);
    } else if (value.type == &declared) {
        writer.Write(declared, value.address);
    } else {
        // The real class differs from the declared one, so its tag goes first, where the reader
        // looks.
        const auto& record = value.type->As<RecordType>();
        writer.WriteRecord(record, value.address, TypeTagName, TypeTagOf(record));
    }
    return writer.TakeText();
}

bool IsValidJsonObjectData(std::string_view text) {
    return text.starts_with('{') && text.ends_with('}');
}

bool IsValidJsonArrayOrObjectData(std::string_view text) {
    return IsValidJsonObjectData(text) || (text.starts_with('[') && text.ends_with(']'));
}

} // namespace ember::inline json::JsonHelper
