#pragma once

#include "engine/canvas/CanvasKeeper.h"
#include "engine/canvas/CanvasOcclusion.h"
#include "engine/canvas/CanvasSystem.h"

#include <memory>

namespace ember::inline engine {

struct CanvasMesh;
class CommandBuffer;
class Material;
class Mesh;
class RenderTexture;
class Texture;

// Gathers graphics into one mesh and records as few draws as their order allows. Small panels, text and any one
// picture share a draw; a second picture, another clip rectangle or a graphic's own material starts the next.
// A draw's shader does only the work that its triangles need (pictures, glyphs, rounded boxes, greying, a clip),
// because on software GL every pixel of a draw pays for all of it. So a large area that needs less than its neighbours,
// such as a veil or the plain middle of a window, is drawn apart from them, where that saves more than a draw costs.
// What a later opaque panel hides is cut out first (CanvasOcclusion).
// A graphic may also join an earlier draw of a few before, when it overlaps none of the draws that it passes: their
// pixels are not its, so every pixel is blended in the same order. A bar's plates, icons and labels take turns, and so
// are drawn in a few draws rather than one each.
// What stays the same for a few frames is laid from a picture of it (CanvasKeeper).
// The mesh is reused, so the commands must have run before the next Record.
class CanvasBatcher {
public:
    CanvasBatcher();

    // `target` is what the commands draw into.
    void Record(std::span<const CanvasItem> items, CommandBuffer& commands,
                const std::shared_ptr<RenderTexture>& target);

private:
    struct Batch {
        Mat4 toClip;
        std::optional<Rect> clip;
        std::shared_ptr<const Material> material;
        std::shared_ptr<const Texture> picture;
        std::shared_ptr<const Texture> glyphs;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::uint8_t work = 0; // bits of the shader's keywords
        float pixels = 0;      // the area of the triangles, about
        int space = 0;         // as the graphics' ranges have it
        bool movable = false;  // drawn with the canvas's own material, on a canvas that faces the screen
        bool changing = false; // its own material may draw otherwise with nothing the batcher sees changed
        Rect bounds;           // of the triangles, on the canvas

        bool TryAbsorb(const Batch& next);
    };

    // Triangles of a graphic, in the draw that they joined.
    struct Piece {
        std::size_t batch;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    // A graphic appended to the mesh, and how it is drawn.
    struct Placed {
        const CanvasItem* item;
        const CanvasMesh* mesh;                   // the graphic's, as it was appended
        std::shared_ptr<const Material> material; // none: the canvas's own
        Mat4 toClip;
    };

    void Add(const Placed& placed, const CanvasOcclusion::Range& range);
    void Join(Batch&& batch);
    // Lays each draw's triangles side by side in the mesh, when some joined an earlier draw.
    void GatherPieces();
    // All the draws, or those that reach into a box of the target's pixels.
    void DrawBatches(CommandBuffer& commands, const Rect* within = nullptr) const;

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<const Material> _material; // made on first use
    std::vector<Placed> _placed;
    std::vector<CanvasOcclusion::Range> _ranges;
    CanvasOcclusion _occlusion;
    std::vector<Batch> _batches;
    std::vector<Piece> _pieces;
    bool _moved = false; // whether a piece joined a draw before the last
    std::vector<std::uint32_t> _gathered;
    std::vector<std::uint32_t> _ends;
    std::vector<CanvasKeeper::Draw> _draws;
    CanvasKeeper _keeper;
};

} // namespace ember::inline engine
