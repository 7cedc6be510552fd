/*
 * Turns the frame's depth draws and volumes into signs of the screen's cells, and the changes
 * since the last frame into boxes to count again. Decide stores the target and the signs at once,
 * but only Counted stores the number of stencil writes, so it has to follow the counting for the
 * next frame to keep anything.
 */
#include "rendering/shadows/VolumeCountKeeper.h"

#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Signs.h"
#include "engine/render/Texture.h"
#include "rendering/shadows/MeshShadowsManager.h"

namespace ember::rendering {

std::span<const Rect> VolumeCountKeeper::Decide(const RenderingData& data, std::uint8_t clearValue,
                                                std::span<const DepthDraw> depth,
                                                std::span<const FrameVolume> volumes) {
    const RenderTexture& target = *data.target;
    const Vec2 size(target.Width(), target.Height());
    // Counted all over to check what is kept, which is left as it was.
    if (Rendering().DrawsAfresh())
        return _cells.All(size);
    const std::uint64_t whole =
        signs::MixBytes(signs::MixBytes(signs::Mix(clearValue, Rendering().DevicesSet()), data.view), data.projection);
    // Kept out of the condition below, where an earlier failed test would skip it.
    const bool resized = _cells.Fit(target.Width(), target.Height());
    // Compared before the members are overwritten. The weak pointer locks to null once its target
    // is gone, so a new target at the same address is not taken for the old one.
    const bool kept =
        !resized && _target.lock() == data.target && _stencilWrites == target.StencilWrites() && _whole == whole;
    _target = data.target;
    _whole = whole;
    // Signs are built from nothing, so a thing that moved alters both the cells it left and those
    // it entered.
    _cells.Clear();

    const Mat4 toClip = data.projection * data.view;
    const auto sign = [&](const Bounds& bounds, std::uint64_t sign) {
        if (const std::optional<Rect> covered = PixelsCovered(bounds, toClip, size))
            _cells.Sign(_cells.Holding(*covered), sign);
    };
    for (const DepthDraw& draw : depth)
        sign(draw.worldBounds, draw.sign);
    for (const FrameVolume& volume : volumes)
        sign(volume.bounds, volume.sign);

    const std::span<const Rect> boxes =
        kept ? _cells.Boxes([&](std::size_t cell) { return _cells.Of(cell) != _cells.Last(cell); }, MostBoxes)
             : _cells.All(size);
    _cells.Next();
    return boxes;
}

void VolumeCountKeeper::Counted(const RenderTexture& target) {
    _stencilWrites = target.StencilWrites();
}

} // namespace ember::rendering
