#pragma once

#include "engine/Math.h"

namespace ember::inline base {
class JsonValue;
}

namespace ember::inline engine {

// Two points of a parent's rectangle, from (0, 0) at its bottom-left to (1, 1) at its top-right. Content gives a name
// ("TopLeft", "Fill", "StretchTop"), one point [x, y], or both [minX, minY, maxX, maxY].
struct Anchors {
    Vec2 min{0.5f};
    Vec2 max{0.5f};

    static Anchors At(Vec2 point) { return {point, point}; }
    static Anchors Fill() { return {Vec2(0), Vec2(1)}; }

    Vec2 Middle() const { return (min + max) * 0.5f; }
    bool ReadContent(const JsonValue& json);
    bool operator==(const Anchors&) const = default;
};

// Distances inwards from the four sides. Content gives one number, [horizontal, vertical] or
// [left, top, right, bottom].
struct Edges {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Inset(const Rect& rect) const {
        return Rect::FromCorners(rect.Min() + Vec2(left, bottom), rect.Max() - Vec2(right, top));
    }
    bool ReadContent(const JsonValue& json);
    bool operator==(const Edges&) const = default;
};

} // namespace ember::inline engine
