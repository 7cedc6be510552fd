#pragma once

#include "engine/canvas/CanvasSystem.h"

#include <memory>

namespace ember::inline engine {

class CommandBuffer;
class Material;
class Mesh;
class Texture;

// Gathers graphics into one mesh and records as few draws as their order allows. Panels, text and any one picture
// share a draw; a second picture, another clip rectangle or a graphic's own material starts the next.
// The mesh is reused, so the commands must have run before the next Record.
class CanvasBatcher {
public:
    CanvasBatcher();

    void Record(std::span<const CanvasItem> items, CommandBuffer& commands);

private:
    struct Batch {
        Mat4 toClip;
        std::optional<Rect> clip;
        std::shared_ptr<const Material> material;
        std::shared_ptr<const Texture> picture;
        std::shared_ptr<const Texture> glyphs;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;

        bool TryAbsorb(const Batch& next);
    };

    void Add(const CanvasItem& item, const Mat4& toClip);

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<const Material> _material; // made on first use
    std::vector<Batch> _batches;
};

} // namespace ember::inline engine
