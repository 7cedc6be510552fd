#include "ui/effects/ScreenDissolveEffect.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ember::ui {
namespace {

constexpr ShaderId ProgressId = "_Progress";
constexpr ShaderId UvRectId = "_UVRect";

// The unit square, with one axis scaled about its middle by `length` over `unit`.
Vec4 Spanning(bool horizontally, float length, float unit) {
    const float half = unit > 0 ? length / (2 * unit) : 0.5f;
    return horizontally ? Vec4(0.5f - half, 0, 0.5f + half, 1) : Vec4(0, 0.5f - half, 1, 0.5f + half);
}

} // namespace

void ScreenDissolveEffect::SetProgress(float progress) {
    _progress = progress;
    SetMeshDirty();
}

std::shared_ptr<const Material> ScreenDissolveEffect::MaterialForRendering() {
    const std::shared_ptr<Material>& material = _materialCopy.Of(GetMaterial());
    if (material) {
        material->SetVector(UvRectId, UvRect(GetRect().Size()));
        material->SetFloat(ProgressId, _progress);
    }
    return material;
}

void ScreenDissolveEffect::PopulateMesh(CanvasMesh& mesh) {
    if (_progress <= 0)
        return;
    const Rect rect = GetRect();
    const Vec4 pattern = UvRect(rect.Size());
    const Vec2 unit(pattern.z - pattern.x, pattern.w - pattern.y);
    // The frame's depth on each side and the pattern's, as shares of the sheet; the frame meets itself in the middle
    // when it is half the sheet deep.
    const Vec2 frame = _edgeReach > 0 ? glm::min(_edgeReach * _progress / unit, Vec2(0.5f)) : Vec2(0.5f);
    const Vec2 strip = _edgeDepth > 0 ? glm::min(_edgeDepth / unit, Vec2(0.5f)) : Vec2(0.5f);
    // The pieces' lines across the sheet: the nearer of the frame's and the pattern's inner edges, then the farther,
    // on either side.
    const Vec2 nearer = glm::min(strip, frame);
    const Vec2 farther = glm::max(strip, frame);
    const Vec2 lines[6] = {Vec2(0), nearer, farther, 1.f - farther, 1.f - nearer, Vec2(1)};
    // How near each column and row of pieces comes to the sheet's edges.
    const Vec2 nearness[5] = {Vec2(0), nearer, farther, nearer, Vec2(0)};
    struct Piece {
        Vec2 low, high;
        int edges;
    };
    std::vector<Piece> pieces;
    // With neither a frame nor a pattern's depth to cut it, the sheet is one piece.
    const bool whole = frame == Vec2(0.5f) && strip == Vec2(0.5f);
    if (whole)
        pieces.push_back({Vec2(0), Vec2(1), 2});
    for (int y = 0; y < 5 && !whole; ++y) {
        for (int x = 0; x < 5; ++x) {
            const Vec2 low(lines[x].x, lines[y].y);
            const Vec2 high(lines[x + 1].x, lines[y + 1].y);
            const Vec2 nearest(nearness[x].x, nearness[y].y);
            if (!(low.x < high.x && low.y < high.y) || !(nearest.x < frame.x || nearest.y < frame.y))
                continue;
            pieces.push_back({low, high, int(nearest.x < strip.x) + int(nearest.y < strip.y)});
        }
    }
    // Each kind together, so that the batcher draws each with its own work.
    std::ranges::stable_sort(pieces, std::greater{}, &Piece::edges);
    for (const auto& [low, high, edges] : pieces) {
        const size_t first = mesh.vertices.size();
        mesh.AddQuad(Rect::FromCorners(rect.Min() + low * rect.Size(), rect.Min() + high * rect.Size()),
                     Rect::FromCorners(low, high), GetColor());
        for (size_t i = first; i < mesh.vertices.size(); ++i) {
            CanvasVertex& vertex = mesh.vertices[i];
            if (edges == 0)
                vertex.shading = CanvasShading::Flat;
            if (edges == 2)
                vertex.boxHalfSize = 0.5f * rect.Size();
        }
    }
}

Vec4 ScreenDissolveEffect::UvRect(Vec2 size) const {
    const bool isWide = size.x > size.y;
    const float longer = std::max(size.x, size.y);
    const float shorter = std::min(size.x, size.y);
    switch (_aspectRatioControl) {
    case AspectRatioControl::Stretch: return {0, 0, 1, 1};
    case AspectRatioControl::Fill: return Spanning(isWide, longer, shorter);
    case AspectRatioControl::Fit: return Spanning(!isWide, shorter, longer);
    }
    throw OutOfRangeError("Unknown aspect ratio control: {}", static_cast<int>(_aspectRatioControl));
}

} // namespace ember::ui
