#include "rendering/shadows/VolumeCountKeeper.h"

#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Signs.h"
#include "engine/render/Texture.h"
#include "rendering/shadows/MeshShadowsManager.h"

namespace ember::rendering {

void VolumeCountKeeper::Sign(const Mat4& toClip, const Bounds& bounds, std::uint64_t sign) {
    const std::optional<Rect> covered = PixelsCovered(bounds, toClip, Vec2(_width, _height));
    if (!covered)
        return;
    const auto cell = [](float pixel) { return static_cast<int>(pixel) / CellSize; };
    const int fromX = cell(covered->Min().x);
    const int fromY = cell(covered->Min().y);
    const int toX = cell(covered->Max().x - 1);
    const int toY = cell(covered->Max().y - 1);
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            std::uint64_t& cellSign = _signs[static_cast<std::size_t>(y * _columns + x)];
            cellSign = signs::Mix(cellSign, sign);
        }
    }
}

std::span<const Rect> VolumeCountKeeper::Decide(const RenderingData& data, std::uint8_t clearValue,
                                                std::span<const DepthDraw> depth,
                                                std::span<const FrameVolume> volumes) {
    const RenderTexture& target = *data.target;
    const Vec2 size(target.Width(), target.Height());
    // Counted all over to check what is kept, which is left as it was.
    if (Rendering().DrawsAfresh()) {
        _pixelBoxes.assign(1, Rect::FromCorners(Vec2(0), size));
        return _pixelBoxes;
    }
    const std::uint64_t whole =
        signs::MixBytes(signs::MixBytes(signs::Mix(clearValue, Rendering().DevicesSet()), data.view), data.projection);
    bool kept = _target.lock() == data.target && _stencilWrites == target.StencilWrites() && _whole == whole &&
                _width == target.Width() && _height == target.Height();
    _target = data.target;
    _whole = whole;
    if (_width != target.Width() || _height != target.Height()) {
        _width = target.Width();
        _height = target.Height();
        _columns = (_width + CellSize - 1) / CellSize;
        _rows = (_height + CellSize - 1) / CellSize;
        _lastSigns.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
    }
    _signs.assign(_lastSigns.size(), 0);

    const Mat4 toClip = data.projection * data.view;
    for (const DepthDraw& draw : depth)
        Sign(toClip, draw.worldBounds, draw.sign);
    for (const FrameVolume& volume : volumes)
        Sign(toClip, volume.bounds, volume.sign);

    _pixelBoxes.clear();
    if (!kept) {
        _pixelBoxes.push_back(Rect::FromCorners(Vec2(0), size));
    } else {
        for (const CellBox& box : _boxes.Find(
                 _columns, _rows, [&](std::size_t cell) { return _signs[cell] != _lastSigns[cell]; }, MostBoxes))
            _pixelBoxes.push_back(CellBoxes::Pixels(box, CellSize, size));
    }
    _lastSigns.swap(_signs);
    return _pixelBoxes;
}

void VolumeCountKeeper::Counted(const RenderTexture& target) {
    _stencilWrites = target.StencilWrites();
}

} // namespace ember::rendering
