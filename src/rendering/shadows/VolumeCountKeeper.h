#pragma once

#include "engine/render/CellBoxes.h"
#include "engine/render/RenderPass.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ember::rendering {

struct FrameVolume;

// Keeps the shadow volumes' counts in the stencil of a camera's target from one frame to the next where nothing that
// moves them has changed. On software GL a volume's faces cost every pixel that they cover, and in a still city
// almost nothing moves them: a pixel's count follows from the depth drawn there, the volumes that reach it and the
// camera. The target is cut into square cells, each signed by the draws of depth and the volumes whose boxes on the
// screen reach it; only the cells whose sign differs from the last frame's, in a few boxes round them, are cleared and
// counted again.
class VolumeCountKeeper {
public:
    // The pixels of a cell's side.
    static constexpr int CellSize = 16;
    // Each box costs a draw of every volume.
    static constexpr std::size_t MostBoxes = 4;

    // The boxes of the target's pixels whose stencil is to be cleared to `clearValue` and counted again this frame;
    // the rest holds the counts of the frame before. The whole target when nothing can be kept: at first, and after
    // the camera's matrices, the target or its size or the device changed, or after anything else wrote its stencil;
    // and while the frame is drawn afresh, when what the keeper holds stays as it is.
    std::span<const Rect> Decide(const RenderingData& data, std::uint8_t clearValue, std::span<const DepthDraw> depth,
                                 std::span<const FrameVolume> volumes);
    // To be called once the volumes have been counted within the boxes of the last Decide.
    void Counted(const RenderTexture& target);

private:
    std::weak_ptr<RenderTexture> _target;
    std::uint64_t _stencilWrites = 0;
    std::uint64_t _whole = 0; // the sign of all that every cell depends on
    CellSigns _cells{CellSize};
};

} // namespace ember::rendering
