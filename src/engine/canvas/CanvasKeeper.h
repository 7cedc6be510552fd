#pragma once

#include "engine/Math.h"
#include "engine/render/CellBoxes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ember::inline engine {

class CommandBuffer;
class Material;
class Mesh;
class RenderTexture;
class Texture;
struct MeshData;

// Keeps a picture of what the batcher draws into a target, so that the parts of an interface at rest are laid over
// the target from it, one texel to a pixel, instead of being drawn again each frame: on software GL every pixel of
// every panel, shadow and glyph costs its shading and blending, and an interface at rest changes little (a clock's
// minute, a counter). The target is cut into square cells; a cell is laid from the picture once nothing drawn over it
// has changed for a few frames. The cells where something changes, and the box round them, are drawn as before, so
// a moving part costs no more than it did; the picture is drawn again, whole, only when a cell that is at rest again
// holds what it did not hold when the picture was drawn.
class CanvasKeeper {
public:
    // A draw of the batcher's mesh, as much of it as changes its pixels.
    struct Draw {
        Mat4 toClip;
        std::optional<Rect> clip;
        const Texture* picture = nullptr;
        const Texture* glyphs = nullptr;
        std::uint8_t work = 0;
        // A graphic's own material, whose values are signed; or one that may change with what it alone knows.
        const Material* own = nullptr;
        bool changing = false;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // What the batcher records this frame, in this order.
    struct Plan {
        bool drawPicture = false;             // draw every draw into Picture(), cleared, and then go back to the target
        bool lay = false;                     // lay the picture over the cells at rest (Lay)
        bool drawDirectly = true;             // draw every draw over the target...
        std::span<const Rect> directlyWithin; // ...only within each of these boxes of its pixels, when any
    };

    // The pixels of a cell's side.
    static constexpr int CellSize = 16;
    // How many frames a cell stays the same before it is laid from the picture.
    static constexpr int RestingFrames = 8;
    // Parts that change are drawn each in a box of its own, up to this many: each box costs a draw of all that
    // reaches into it.
    static constexpr std::size_t MostBoxes = 4;

    CanvasKeeper();
    ~CanvasKeeper();

    // Works out the plan for one target from the frame's mesh and draws. `key` tells apart the batcher's several
    // records a frame (a camera's canvases and the overlay).
    Plan Decide(const void* key, const std::shared_ptr<RenderTexture>& target, const MeshData& mesh,
                std::span<const Draw> draws);
    // The picture of the last Decide's target.
    const std::shared_ptr<RenderTexture>& Picture() const;
    // Records the picture laid over the cells at rest of the last Decide's target.
    void Lay(CommandBuffer& commands);
    // Whether a draw of the last Decide, by its place in the list, reaches into a box of the target's pixels.
    bool Reaches(std::size_t draw, const Rect& box) const;

private:
    struct Slot;

    Slot& SlotFor(const void* key, const std::shared_ptr<RenderTexture>& target);
    void Sign(Slot& slot, const MeshData& mesh, std::span<const Draw> draws);
    void BuildLaying(const Slot& slot);

    std::vector<std::unique_ptr<Slot>> _slots;
    Slot* _current = nullptr;
    std::uint64_t _frame = 0;
    std::shared_ptr<Mesh> _laying;
    std::shared_ptr<Material> _material; // made on first use
    std::vector<std::uint64_t> _vertexSigns;
    std::vector<CellBox> _laidBoxes;
    std::vector<std::uint8_t> _laidCells;
    std::vector<Rect> _drawBounds; // of each draw's triangles, in the target's pixels
};

} // namespace ember::inline engine
