#include "ui/effects/ScreenDissolveEffect.h"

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
    // The frame's depth on each side, as a share of the sheet.
    const Vec2 depth = _edgeReach * _progress / Vec2(pattern.z - pattern.x, pattern.w - pattern.y);
    if (_edgeReach <= 0 || !(depth.x < 0.5f && depth.y < 0.5f))
        return mesh.AddQuad(rect, {0, 0, 1, 1}, GetColor());
    // The frame's lines across the sheet, shared by its neighbouring parts: below, above, and the sides between.
    const float shares[2][4] = {{0, depth.x, 1 - depth.x, 1}, {0, depth.y, 1 - depth.y, 1}};
    const auto at = [&](int x, int y) { return Vec2(shares[0][x], shares[1][y]); };
    constexpr int Parts[4][4] = {{0, 0, 3, 1}, {0, 2, 3, 3}, {0, 1, 1, 2}, {2, 1, 3, 2}};
    for (const auto& [left, bottom, right, top] : Parts) {
        const Vec2 low = at(left, bottom);
        const Vec2 high = at(right, top);
        mesh.AddQuad(Rect::FromCorners(rect.Min() + low * rect.Size(), rect.Min() + high * rect.Size()),
                     Rect::FromCorners(low, high), GetColor());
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
