#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ember::inline engine {

struct MeshData;

// Cuts out of a canvas's triangles what a later opaque panel of plain colour covers, before they are drawn: the veil
// under a popup's window, the middle of the window's own shadow, whatever a canvas of the same scale drew there before.
// On software GL every pixel drawn costs its shading and its blending whether it shows or not, and a popup covers the
// window several times over. Only upright rectangles are cut, and only where their values run evenly across them, so
// that the pieces left draw exactly the pixels that showed; the rest is drawn as it was. The batcher owns one and
// reuses its memory.
class CanvasOcclusion {
public:
    // The triangles of one graphic, as the batcher appended them.
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        int space = 0;            // a graphic is cut only by those of its space: canvases that reach the screen alike
        std::optional<Rect> clip; // nothing is drawn outside it
        float pixelsPerUnit = 1;  // pixels in a square unit of the canvas
        bool cuttable = false;    // drawn with the canvas's own material, on a canvas that faces the screen
        bool large = false;       // its rectangle is as large as a cover must be, so it may hold one
    };

    // Only a panel at least this large hides anything, in pixels: every rectangle drawn before it is tested against
    // it, and the large ones, such as a popup's window, are those that hide much.
    static constexpr float LeastCover = 32768;

    // Rewrites `data`'s indices, and each range with them, leaving the graphics in their order. New corners are
    // appended to the vertices.
    void Cut(MeshData& data, std::vector<Range>& ranges);

private:
    struct Box {
        Vec2 min;
        Vec2 max;
    };
    struct Cover {
        Box box;
        float z;
        int space;
        std::uint32_t after; // the position in the index list past which it is drawn
    };

    void FindCovers(const MeshData& data, const std::vector<Range>& ranges);
    // Leaves the quad's indices where they are unless it is cut; else moves those before it from `copied` on.
    void CutQuad(MeshData& data, std::uint32_t at, const Range& range, std::vector<Cover>::const_iterator later,
                 std::uint32_t& copied);

    std::vector<Cover> _covers;
    std::vector<Box> _pieces;
    std::vector<std::uint32_t> _indices;
};

} // namespace ember::inline engine
