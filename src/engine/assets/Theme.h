#pragma once

#include "base/JsonValue.h"

namespace ember::inline engine {

// The named values that all JSON content shares. In a file the text "@name" stands for the value of that name, and
// "$use": "@name" (or a list of them) gives an object the members that it does not have itself. A file's own names,
// under "$define", come before the theme's. A name with dots looks inside objects; "@@" begins a text with "@".
class Theme {
public:
    explicit Theme(const JsonValue& values);

    const JsonValue* Find(std::string_view name) const;
    // Throws `InvalidDataError` for a name that is unknown or defined by itself.
    JsonValue Apply(JsonValue file) const;

private:
    void Expand(JsonValue& value, const JsonValue& own, int depth, size_t& budget) const;

    JsonValue _values;
};

} // namespace ember::inline engine
