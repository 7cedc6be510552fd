#pragma once

#include "base/Error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ember::inline base {

struct JsonMember;

// A parsed JSON document. Members keep their order, and integers never pass through a double.
// The `As...` functions throw `InvalidDataError` for a value of another kind.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    using Elements = std::vector<JsonValue>;
    using Members = std::vector<JsonMember>;

    static constexpr size_t MaxDepth = 64;

    // Skips a byte-order mark. Throws `InvalidDataError`, with line and column, for malformed or too deep text.
    static JsonValue Parse(std::string_view text);

    JsonValue();
    explicit JsonValue(bool value);
    explicit JsonValue(int64_t value);
    explicit JsonValue(double value);
    explicit JsonValue(std::string value);
    explicit JsonValue(const char*) = delete;
    explicit JsonValue(Elements elements);
    explicit JsonValue(Members members);
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    // "a number", "a list" and so on.
    std::string_view KindName() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Float; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const;
    int64_t AsInteger() const;
    // Integers count too.
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;
    const Elements& AsArray() const;
    Elements& AsArray();
    const Members& AsObject() const;
    Members& AsObject();

    // Null when there is no such member, or this is no object.
    const JsonValue* Find(std::string_view name) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Elements, Members> _value;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

} // namespace ember::inline base
