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
    if (_progress > 0)
        mesh.AddQuad(GetRect(), {0, 0, 1, 1}, GetColor());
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
