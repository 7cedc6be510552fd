#pragma once

#include "engine/Math.h"

#include <memory>
#include <vector>

namespace ember::inline engine {

// A character's contours as closed chains of straight edges, in ems, y up from the baseline.
struct GlyphShape {
    struct Edge {
        Vec2 from;
        Vec2 to;
    };

    std::vector<Edge> edges;
    float advance = 0;
};

// The game's typeface in one weight, found among the system's fonts. Throws when the system has no font at all.
class Font {
public:
    explicit Font(bool bold);
    ~Font();

    // A character that the font lacks has the font's empty box for a shape.
    GlyphShape Shape(char32_t character);

private:
    struct Face;
    std::unique_ptr<Face> _face;
};

} // namespace ember::inline engine
