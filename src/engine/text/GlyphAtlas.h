#pragma once

#include "engine/Math.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace ember::inline engine {

// Where a character's picture is, in ems from the pen and in the atlas. The picture includes the field's margin.
struct Glyph {
    float advance = 0;
    Vec2 min{};
    Vec2 max{};
    Vec2 uvMin{};
    Vec2 uvMax{};

    bool IsBlank() const { return min == max; }
};

// The characters met so far, as one picture of distances to their edges, which stays sharp at any scale.
// Measuring a character only reserves its place; the pixels wait until somebody draws.
class GlyphAtlas {
public:
    static constexpr int Width = 2048;
    static constexpr int Height = 1024;
    static constexpr int PixelsPerEm = 56;
    static constexpr int MarginPixels = 8;

    // The field is 0.5 on a letter's edge, and falls to 0 this far outside it.
    static constexpr float MarginEms = static_cast<float>(MarginPixels) / PixelsPerEm;

    const Glyph& Get(char32_t character, bool bold);

    bool HasPending() const { return !_pending.empty(); }
    // Adds the glyphs reserved since the last call to the atlas's picture: one byte a pixel, the bottom row first.
    void DrawPending(std::span<std::uint8_t> pixels);

private:
    struct Cell {
        int x, y, width, height;
    };

    struct Pending {
        std::vector<GlyphShape::Edge> edges; // In pixels from the cell's corner.
        Cell place;
    };

    Glyph Add(GlyphShape shape);
    std::optional<Cell> Reserve(int width, int height);
    static void Draw(const Pending& glyph, std::span<std::uint8_t> pixels);

    struct Weight {
        std::optional<Font> source;
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    Weight _regular;
    Weight _bold;
    std::vector<Pending> _pending;
    Cell _shelf{}; // The filled part of the row being filled.
};

} // namespace ember::inline engine
