/*
 * Parses JSON text into a tree of `JsonValue` and gives checked access to it. The parser sends
 * events to `TreeBuilder`, which writes each value straight into its final place under the
 * innermost open container. An event that returns false ends the parse, and `Parse` then turns
 * what the builder recorded into an `InvalidDataError` with a position. The kind of a value is the
 * index of its variant alternative, so `Kind`, the variant and `KindNames` must keep one order.
 */
#include "base/JsonValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace ember::inline base {
namespace {

constexpr std::string_view KindNames[] = {"null",   "true or false", "a whole number", "a number",
                                          "a text", "a list",        "an object"};

[[noreturn]] void ThrowWrongKind(JsonValue::Kind wanted, const JsonValue& found) {
    throw InvalidDataError("expected {}, found {}", KindNames[static_cast<size_t>(wanted)], found.KindName());
}

// Builds the tree from the parser's events, without recursion.
class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    JsonValue root;
    // Stays empty when the builder itself stops the parse, which is how `Parse` recognizes
    // excessive depth.
    std::string error;
    // Where a stop that the parser's message does not place happened, in bytes from the start.
    std::optional<size_t> unplacedAt;

    bool null() override { return Add(JsonValue()); }
    bool boolean(bool value) override { return Add(JsonValue(value)); }
    bool number_integer(int64_t value) override { return Add(JsonValue(value)); }
    bool number_unsigned(uint64_t value) override {
        // The parser reports non-negative integers as unsigned. One above `INT64_MAX`, such as
        // 9223372036854775808, becomes a `Float`, and `AsInteger` refuses it.
        return Add(value <= INT64_MAX ? JsonValue(static_cast<int64_t>(value)) : JsonValue(static_cast<double>(value)));
    }
    bool number_float(double value, const std::string&) override { return Add(JsonValue(value)); }
    bool string(std::string& value) override { return Add(JsonValue(value)); }
    // JSON text has no binary values, so parsing it never raises this event.
    bool binary(binary_t&) override { return false; }

    bool start_object(size_t) override { return Open(JsonValue(JsonValue::Members())); }
    bool key(std::string& name) override {
        // Adds the member with a null that the next value event overwrites. A repeated name adds
        // another member.
        _open.back()->AsObject().push_back({name, JsonValue()});
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(JsonValue(JsonValue::Elements())); }
    bool end_array() override { return Close(); }

    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception& exception) override {
        const std::string_view message = exception.what();
        // Drops the library's bracketed exception name and keeps the readable part.
        error = message.substr(message.find("] ") + 2);
        // Syntax errors carry their line and column in the message, but others, such as a number
        // too large for a double, do not.
        if (error.find("at line") == std::string::npos)
            unplacedAt = position;
        return false;
    }

private:
    // Where the next value goes: the root, a new element of the innermost array, or the member
    // that `key` has just added. Call it once per value, because for an array it appends.
    JsonValue& NextPlace() {
        if (_open.empty())
            return root;
        JsonValue& parent = *_open.back();
        return parent.IsArray() ? parent.AsArray().emplace_back() : parent.AsObject().back().value;
    }

    bool Add(JsonValue&& value) {
        NextPlace() = std::move(value);
        return true;
    }

    bool Open(JsonValue&& container) {
        // Refuses the 65th open container and leaves `error` empty.
        if (_open.size() == JsonValue::MaxDepth)
            return false;
        // The pointer must be to the value in the tree, not to `container`, so the assignment
        // comes first.
        _open.push_back(&(NextPlace() = std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    // The containers being filled, outermost first. Only the last one grows, and a container's
    // elements can move only after its open child has been popped, so the pointers stay valid.
    std::vector<JsonValue*> _open;
};

// Line and column count from 1, as in the parser's own messages. Offsets beyond the text count to its end.
std::string LineAndColumn(std::string_view text, size_t bytes) {
    const std::string_view before = text.substr(0, std::min(bytes, text.size()));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == before.npos ? before.size() : before.size() - lineStart - 1;
    return fmt::format("line {}, column {}", std::ranges::count(before, '\n') + 1, column);
}

// The parser tells no position for a stop that is ours, so the text is scanned again for the bracket.
std::string DescribeExcessiveDepth(std::string_view text) {
    size_t depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        column = c == '\n' ? (++line, 0) : column + 1;
        if (inString) {
            // A quote ends the string unless a backslash escapes it. An escaped backslash clears
            // the flag, so the quote after `\\` does end it. Brackets inside strings are not
            // counted.
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == '"') {
            inString = true;
        } else if (c == ']' || c == '}') {
            // Cannot go below zero, because the parser has already accepted everything before the
            // bracket sought.
            --depth;
        } else if ((c == '[' || c == '{') && ++depth > JsonValue::MaxDepth) {
            break;
        }
    }
    return fmt::format("parse error at line {}, column {}: nested deeper than {} levels", line, column,
                       JsonValue::MaxDepth);
}

} // namespace

JsonValue JsonValue::Parse(std::string_view text) {
    TreeBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) {
        // Must be tested first: an empty `error` means there is no parser message to report.
        if (builder.error.empty())
            throw InvalidDataError(DescribeExcessiveDepth(text));
        if (builder.unplacedAt)
            throw InvalidDataError("{} at {}", builder.error, LineAndColumn(text, *builder.unplacedAt));
        throw InvalidDataError(builder.error);
    }
    // A member of a local is not moved implicitly; without this the whole tree would be copied.
    return std::move(builder.root);
}

// The special members are defined here because `JsonMember` is still incomplete inside the class.
JsonValue::JsonValue() = default;
JsonValue::JsonValue(bool value) : _value(value) {}
JsonValue::JsonValue(int64_t value) : _value(value) {}
JsonValue::JsonValue(double value) : _value(value) {}
JsonValue::JsonValue(std::string value) : _value(std::move(value)) {}
JsonValue::JsonValue(Elements elements) : _value(std::move(elements)) {}
JsonValue::JsonValue(Members members) : _value(std::move(members)) {}
JsonValue::JsonValue(const JsonValue&) = default;
// Being `noexcept` lets a growing vector move its values instead of copying whole subtrees.
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

std::string_view JsonValue::KindName() const {
    return KindNames[_value.index()];
}

bool JsonValue::AsBool() const {
    if (GetKind() != Kind::Bool)
        ThrowWrongKind(Kind::Bool, *this);
    return std::get<bool>(_value);
}

// Does not convert: 1.0 is a `Float` and throws here.
int64_t JsonValue::AsInteger() const {
    if (GetKind() != Kind::Integer)
        ThrowWrongKind(Kind::Integer, *this);
    return std::get<int64_t>(_value);
}

double JsonValue::AsDouble() const {
    if (!IsNumber())
        ThrowWrongKind(Kind::Float, *this);
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    return GetKind() == Kind::Float ? std::get<double>(_value) : static_cast<double>(std::get<int64_t>(_value));
}

const std::string& JsonValue::AsString() const {
    if (!IsString())
        ThrowWrongKind(Kind::String, *this);
    return std::get<std::string>(_value);
}

const JsonValue::Elements& JsonValue::AsArray() const {
    if (!IsArray())
        ThrowWrongKind(Kind::Array, *this);
    return std::get<Elements>(_value);
}

JsonValue::Elements& JsonValue::AsArray() {
    // Casting const away is allowed because this overload runs only on a non-const value.
    return const_cast<Elements&>(std::as_const(*this).AsArray());
}

const JsonValue::Members& JsonValue::AsObject() const {
    if (!IsObject())
        ThrowWrongKind(Kind::Object, *this);
    return std::get<Members>(_value);
}

JsonValue::Members& JsonValue::AsObject() {
    return const_cast<Members&>(std::as_const(*this).AsObject());
}

// Searches in order, so the first of several equal names wins. A member that holds null gives a
// pointer to a null value, not a null pointer.
const JsonValue* JsonValue::Find(std::string_view name) const {
    if (IsObject()) {
        for (const JsonMember& member : AsObject()) {
            if (member.name == name)
                return &member.value;
        }
    }
    return nullptr;
}

} // namespace ember::inline base
