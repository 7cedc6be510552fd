#pragma once

#include "base/JsonValue.h"
#include "engine/model/Shapes.h"

#include <optional>

namespace ember::inline engine {

// One JSON object of a model. It remembers which members were asked for, so that a misspelt one can be reported.
class ModelFields {
public:
    // `path` says where the object stands, such as "Models/Hut.model: shapes[2]".
    ModelFields(const JsonValue& json, std::string path);

    // Reads a member through `parse`, and adds the place to any complaint.
    template <class Parse>
    auto Read(std::string_view name, Parse parse) -> std::optional<std::decay_t<decltype(parse(JsonValue()))>> {
        const JsonValue* value = Take(name);
        if (!value)
            return std::nullopt;
        try {
            return parse(*value);
        } catch (const Error& error) {
            Fail(name, error.what());
        }
    }

    template <class Parse>
    auto Require(std::string_view name, Parse parse) {
        auto value = Read(name, parse);
        if (!value)
            Fail(name, "is missing");
        return *value;
    }

    bool Flag(std::string_view name, bool otherwise);
    float Number(std::string_view name, float otherwise);
    int Count(std::string_view name, int otherwise, int min, int max);
    std::optional<std::string> Text(std::string_view name);
    const JsonValue* Take(std::string_view name);

    std::string PathTo(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, std::string_view reason) const;
    void RejectUnread() const;

    // Parsers. A lone number stands for a vector of equal parts.
    static float Positive(const JsonValue& json);
    static Vec2 Pair(const JsonValue& json);
    static Vec3 Triple(const JsonValue& json);
    static std::vector<Vec2> Pairs(const JsonValue& json);
    // 0 for "x", 1 for "y" and 2 for "z".
    static int Axis(const JsonValue& json);

private:
    const JsonValue& _json;
    std::string _path;
    std::vector<std::string_view> _read;
};

// The primitive that an entry names, turned and centred as it asks; nothing when it names none.
std::optional<Shapes::Faces> ReadShape(ModelFields& fields, uint32_t seed);

} // namespace ember::inline engine
