/*
 * Turns content JSON into anchors and edge distances. A string is looked up in a table of presets,
 * while numbers go through one shared reader that widens a pair to four values. Both ReadContent
 * methods assign the object only once parsing has succeeded, so input that throws leaves the old
 * value in place.
 */
#include "engine/canvas/Anchors.h"

#include "base/JsonValue.h"

namespace ember::inline engine {
namespace {

struct Preset {
    std::string_view name;
    Anchors anchors;
};

const Preset Presets[] = {
    {"Center", Anchors::At({0.5f, 0.5f})}, {"Left", Anchors::At({0, 0.5f})},
    {"Right", Anchors::At({1, 0.5f})},     {"Top", Anchors::At({0.5f, 1})},
    {"Bottom", Anchors::At({0.5f, 0})},    {"TopLeft", Anchors::At({0, 1})},
    {"TopRight", Anchors::At({1, 1})},     {"BottomLeft", Anchors::At({0, 0})},
    {"BottomRight", Anchors::At({1, 0})},  {"Fill", Anchors::Fill()},
    {"StretchTop", {{0, 1}, {1, 1}}},      {"StretchBottom", {{0, 0}, {1, 0}}},
    {"StretchLeft", {{0, 0}, {0, 1}}},     {"StretchRight", {{1, 0}, {1, 1}}},
    {"StretchX", {{0, 0.5f}, {1, 0.5f}}},  {"StretchY", {{0.5f, 0}, {0.5f, 1}}},
};

Anchors PresetNamed(std::string_view name) {
    // Gathered during the search, so that a failed lookup can list every preset in its error.
    std::string known;
    for (const Preset& preset : Presets) {
        if (preset.name == name)
            return preset.anchors;
        known.append(known.empty() ? "" : ", ").append(preset.name);
    }
    throw InvalidDataError("\"{}\" is not one of {}.", name, known);
}

// Four numbers, or two that are repeated.
Vec4 ReadFour(const JsonValue& json) {
    const JsonValue::Elements& numbers = json.AsArray();
    if (numbers.size() != 2 && numbers.size() != 4)
        throw InvalidDataError("Expected 2 or 4 numbers, found {}.", numbers.size());
    // The modulo repeats a pair: [0.5, 1] reads as 0.5, 1, 0.5, 1, which is one point for anchors
    // and equal opposite sides for edges.
    const auto at = [&](std::size_t index) { return numbers[index % numbers.size()].AsFloat(); };
    return {at(0), at(1), at(2), at(3)};
}

} // namespace

bool Anchors::ReadContent(const JsonValue& json) {
    if (json.IsString()) {
        *this = PresetNamed(json.AsString());
    } else {
        const Vec4 numbers = ReadFour(json);
        *this = {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
    }
    return true;
}

bool Edges::ReadContent(const JsonValue& json) {
    // A lone number fills all four sides.
    const Vec4 numbers = json.IsNumber() ? Vec4(json.AsFloat()) : ReadFour(json);
    *this = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

} // namespace ember::inline engine
