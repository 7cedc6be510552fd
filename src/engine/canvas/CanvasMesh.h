#pragma once

#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ember::inline engine {

class Texture;

// Where a triangle's colour comes from, besides its vertices. The canvas shader reads the numbers.
enum class CanvasShading { Flat = 0, Textured = 1, Glyph = 2 };

struct CanvasVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
    CanvasShading shading = CanvasShading::Flat;
    Vec2 boxPoint{0};    // this vertex, measured from the centre of the rounded box that cuts the triangle
    Vec2 boxHalfSize{0}; // zero: no box
    float edge = 0;      // a box's corner radius, or the distance-field value at a glyph's outline
    float softness = 0;  // how far the edge is blurred
    float stroke = 0;    // above zero, only a band this wide inside the box's edge is drawn
};

// Room around a rounded box for its smoothed edge: half a pixel in the smallest sensible window.
constexpr float CanvasFringe = 2;

// A rounded rectangle that the shader evaluates for each pixel, so that it is sharp at any scale.
struct RoundedBox {
    Rect rect;
    float radius = 0;
    float stroke = 0;
    float softness = 0;
};

// The triangles of one Graphic in its object's local space, y up. The graphic keeps it until something changes.
struct CanvasMesh {
    // Corners go bottom-left, top-left, top-right, bottom-right, and so do the four vertices of every quad.
    using Corners = std::array<Vec2, 4>;

    std::vector<CanvasVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::shared_ptr<const Texture> texture; // the picture, or the glyph atlas
    // Indices of triangles that the graphic's own opaque body hides, such as the middle of its shadow: left out while
    // the graphic is drawn at full alpha with the canvas's material, drawn while it fades.
    std::uint32_t hiddenFirst = 0;
    std::uint32_t hiddenCount = 0;

    void Clear();
    void AddQuad(const Rect& rect, Color color);
    // `uv` has y up, like `rect`.
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    void AddGlyph(const Corners& corners, const Rect& uv, Color color, float edge = 0.5f, float softness = 0);
    // Cuts the vertices from `firstVertex` on to the shape of a box.
    void CutTo(const RoundedBox& box, std::size_t firstVertex);
    // Fills `cover` with the shape of the box as up to nine cells, of which only the eight around the middle are shaped
    // for each pixel, since the edge cannot fall in the middle: that is plain colour, and left out of a hollow box.
    // The picture is the same as a quad cut to the box, at a fraction of the cost for a large box.
    // A middle that lies within `hiddenBy`, which the graphic draws opaque over it, is marked hidden.
    void AddBox(const Rect& cover, const RoundedBox& box, Color color, std::optional<Rect> hiddenBy = {});
};

CanvasMesh::Corners CornersOf(const Rect& rect);

// The plain middle of a box in `cover` as AddBox lays it out, clear of its corners and of the edge's smoothing (and
// inside the stroke, for a hollow box). None when the box is too small to have one, such as a pill or a disc.
std::optional<Rect> PlainMiddle(const Rect& cover, const RoundedBox& box);

} // namespace ember::inline engine
