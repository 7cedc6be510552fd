#include "ui/effects/ScreenDissolveEffect.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace ember::ui {
namespace {

constexpr ShaderId ProgressId = "_Progress";
constexpr ShaderId UvRectId = "_UVRect";
constexpr ShaderId KeptId = "_Kept";
constexpr ShaderId KeptOriginId = "_KeptOrigin";
constexpr ShaderId ClipId = "_CanvasClip";
constexpr ShaderId PicturesKeyword = "CANVAS_PICTURES";
constexpr ShaderId BoxesKeyword = "CANVAS_BOXES";
// The material's pass that works out the kept picture; the first lays it over the target.
constexpr int DrawPass = 1;
constexpr float Unclipped = 1e9f;
constexpr float Unlimited = std::numeric_limits<float>::infinity();
// Segments of the curve along which the material stops, in each quarter of the sheet.
constexpr int CurveSteps = 8;
// In pixels, outside the curve.
constexpr float Margin = 1.5f;

// The unit square, with one axis scaled about its middle by `length` over `unit`.
Vec4 Spanning(bool horizontally, float length, float unit) {
    const float half = unit > 0 ? length / (2 * unit) : 0.5f;
    return horizontally ? Vec4(0.5f - half, 0, 0.5f + half, 1) : Vec4(0, 0.5f - half, 1, 0.5f + half);
}

} // namespace

void ScreenDissolveEffect::SetProgress(float progress) {
    _progress = progress;
    SetMeshDirty();
    LetGoWhenClear();
}

void ScreenDissolveEffect::LetGoWhenClear() {
    if (_progress <= 0) {
        _kept.reset();
        _keptFor.reset();
        _afresh.reset();
    }
}

// A copy is given the progress as it is made; after that the progress reaches it only when it has moved by more than a
// float's rounding.
std::shared_ptr<const Material> ScreenDissolveEffect::MaterialForRendering() {
    const bool fresh = !_materialCopy.IsOf(GetMaterial());
    const std::shared_ptr<Material>& material = _materialCopy.Of(GetMaterial());
    if (!material)
        return material;
    material->SetVector(UvRectId, UvRect(GetRect().Size()));
    if (fresh) {
        material->SetFloat(ProgressId, _progress);
    } else if (!Approximately(_progress, _lastProgress)) {
        _lastProgress = _progress;
        material->SetFloat(ProgressId, _progress);
    }
    return material;
}

void ScreenDissolveEffect::RecordOwnTarget(CommandBuffer& commands, const Mat4& toClip,
                                           const std::shared_ptr<RenderTexture>& target) {
    const std::shared_ptr<Material>& material = _materialCopy.Of(GetMaterial());
    const CanvasMesh& mesh = GetMesh();
    if (!material || mesh.indices.empty() || !target)
        return;
    // The target's pixels that the sheet covers.
    const Rect rect = GetRect();
    const Vec2 size(target->Width(), target->Height());
    Vec2 low(Unlimited);
    Vec2 high(-Unlimited);
    for (const Vec2& corner :
         {rect.Min(), rect.Max(), Vec2(rect.Min().x, rect.Max().y), Vec2(rect.Max().x, rect.Min().y)}) {
        const Vec4 clip = toClip * Vec4(corner, 0, 1);
        const Vec2 at = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    const Vec2 origin = glm::clamp(glm::floor(low), Vec2(0), size);
    const Vec2 extent = glm::clamp(glm::ceil(high), Vec2(0), size) - origin;
    if (extent.x <= 0 || extent.y <= 0)
        return;
    material->SetVector(KeptOriginId, Vec4(origin, 0, 0));
    // Drawn to be checked against the kept picture, into a picture of its own, leaving the kept one as it is.
    if (Rendering().DrawsAfresh()) {
        DrawPicture(commands, material, toClip, target, origin, extent, _afresh);
        return;
    }
    const KeptFor keptFor{_progress, rect, toClip, Vec4(origin, extent), GetMaterial()};
    if (_kept && _keptFor == keptFor) {
        material->SetTexture(KeptId, _kept);
        return;
    }
    _keptFor = keptFor;
    DrawPicture(commands, material, toClip, target, origin, extent, _kept);
}

void ScreenDissolveEffect::DrawPicture(CommandBuffer& commands, const std::shared_ptr<Material>& material,
                                       const Mat4& toClip, const std::shared_ptr<RenderTexture>& target, Vec2 origin,
                                       Vec2 extent, std::shared_ptr<RenderTexture>& picture) {
    const CanvasMesh& mesh = GetMesh();
    const Vec2 size(target->Width(), target->Height());
    const TextureDescription description{.width = static_cast<int>(extent.x),
                                         .height = static_cast<int>(extent.y),
                                         .format = TextureFormat::Rgba8,
                                         .filter = TextureFilter::Point};
    if (!picture || picture->Description() != description)
        picture = std::make_shared<RenderTexture>(description);
    material->SetTexture(KeptId, picture);
    if (!_pieces)
        _pieces = std::make_shared<Mesh>("Frost sheet");
    MeshData& data = _pieces->Edit();
    data.Clear();
    for (const CanvasVertex& vertex : mesh.vertices) {
        data.positions.emplace_back(vertex.position, 0);
        data.colors.push_back(Color{1, 1, 1, 1});
        data.uvs[0].emplace_back(vertex.uv, 0, 0);
    }
    data.indices = mesh.indices;

    // The same pixels as on the target, moved to the picture's corner.
    Mat4 toKept(1);
    toKept[0][0] = size.x / extent.x;
    toKept[1][1] = size.y / extent.y;
    toKept[3][0] = (size.x - 2 * origin.x - extent.x) / extent.x;
    toKept[3][1] = (size.y - 2 * origin.y - extent.y) / extent.y;
    commands.SetRenderTarget(picture);
    commands.SetViewProjection(Mat4(1), toKept * toClip);
    commands.ClearRenderTarget({.background = Color{0, 0, 0, 0}});
    commands.SetGlobal(ClipId, Vec4(Vec2(-Unclipped), Vec2(Unclipped)));
    // Each run of pieces that read as many edges, with its keywords.
    const auto edgesAt = [&](std::size_t index) {
        const CanvasVertex& vertex = mesh.vertices[mesh.indices[index]];
        return vertex.shading == CanvasShading::Flat ? 0 : vertex.boxHalfSize.x > 0 ? 2 : 1;
    };
    for (std::size_t start = 0, end = 0; start < mesh.indices.size(); start = end) {
        const int edges = edgesAt(start);
        for (end = start; end < mesh.indices.size() && edgesAt(end) == edges; end += 3) {
        }
        commands.SetKeyword(PicturesKeyword, edges > 0);
        commands.SetKeyword(BoxesKeyword, edges > 1);
        commands.DrawMesh(_pieces, Mat4(1), material, DrawPass, {},
                          {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
    }
    commands.SetKeyword(PicturesKeyword, false);
    commands.SetKeyword(BoxesKeyword, false);
    commands.SetRenderTarget(target);
}

void ScreenDissolveEffect::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    _keptFor.reset();
    LetGoWhenClear();
}

void ScreenDissolveEffect::PopulateMesh(CanvasMesh& mesh) {
    if (_progress <= 0)
        return;
    const Rect rect = GetRect();
    const Vec4 pattern = UvRect(rect.Size());
    const Vec2 unit(pattern.z - pattern.x, pattern.w - pattern.y);
    // With neither a reach nor a pattern's depth to cut it, the sheet is one piece.
    if (_edgeReach <= 0 && _edgeDepth <= 0) {
        const size_t first = mesh.vertices.size();
        mesh.AddQuad(rect, Rect{0, 0, 1, 1}, GetColor());
        for (size_t i = first; i < mesh.vertices.size(); ++i)
            mesh.vertices[i].boxHalfSize = 0.5f * rect.Size();
        return;
    }
    // A pixel's width in the pattern's units, added to the reach so that no pixel that the material draws is left out
    // between the points of its curve.
    const Vec2 pixel = unit / glm::max(rect.Size(), Vec2(1));
    const float reach = _edgeReach > 0 ? _edgeReach * _progress + Margin * std::max(pixel.x, pixel.y) : Unlimited;
    std::vector<Piece> pieces = QuarterPieces(0.5f * unit, reach, _edgeDepth > 0 ? _edgeDepth : Unlimited);
    // Each kind together, so that the batcher draws each with its own work.
    std::ranges::stable_sort(pieces, std::greater{}, &Piece::edges);
    for (const auto& [corners, edges] : pieces) {
        for (const Vec2& sides : {Vec2(0), Vec2(1, 0), Vec2(0, 1), Vec2(1)}) {
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const Vec2& corner : corners) {
                const Vec2 uv = glm::mix(corner / unit, 1.f - corner / unit, sides);
                CanvasVertex vertex{.position = rect.Min() + uv * rect.Size(), .uv = uv, .color = GetColor()};
                vertex.shading = edges == 0 ? CanvasShading::Flat : CanvasShading::Textured;
                if (edges == 2)
                    vertex.boxHalfSize = 0.5f * rect.Size();
                mesh.vertices.push_back(vertex);
            }
            for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0})
                mesh.indices.push_back(first + corner);
        }
    }
}

std::vector<ScreenDissolveEffect::Piece> ScreenDissolveEffect::QuarterPieces(Vec2 half, float reach, float depth) {
    // Where the material can draw, a point's distances (a, b) from the two edges meet a * b / sqrt(a^2 + b^2) < reach:
    // under the curve a = reach / sin(t), b = reach / cos(t), which runs along each edge at `reach` from it and out to
    // sqrt(2) times that on the diagonal. The quarter is cut into slabs across b, each drawn from the edge a = 0 out to
    // the chord between two points of the curve: what lies beyond the curve is convex, so a chord never cuts into what
    // is drawn. The pattern's depth along each edge cuts the slabs again, so that a piece reads no strip that cannot
    // reach it.
    struct Slab {
        float b0, b1; // across
        float a0, a1; // how far out it is drawn at either side
    };
    std::vector<Slab> slabs;
    const auto splitAcross = [&](float b0, float b1, float a0, float a1) {
        if (b0 < depth && depth < b1) {
            const float a = a0 + (a1 - a0) * (depth - b0) / (b1 - b0);
            slabs.push_back({b0, depth, a0, a});
            slabs.push_back({depth, b1, a, a1});
        } else {
            slabs.push_back({b0, b1, a0, a1});
        }
    };
    // Where the curve leaves the quarter's far side, a = half.x.
    const float whole = reach < half.x ? reach * half.x / std::sqrt(half.x * half.x - reach * reach) : Unlimited;
    if (whole >= half.y) {
        splitAcross(0, half.y, half.x, half.x);
    } else {
        splitAcross(0, whole, half.x, half.x);
        // The curve from the far side to the quarter's middle, b = half.y, through where it crosses the depth.
        std::vector<float> angles;
        const float from = std::asin(reach / half.x);
        const float to = std::acos(reach / half.y);
        for (int i = 0; i <= CurveSteps; ++i)
            angles.push_back(from + (to - from) * static_cast<float>(i) / CurveSteps);
        if (reach < depth) {
            for (const float angle : {std::asin(reach / depth), std::acos(reach / depth)}) {
                if (from < angle && angle < to)
                    angles.push_back(angle);
            }
        }
        std::ranges::sort(angles);
        // The points where the curve crosses the depth are put on it, whatever the rounding, so that the slabs on
        // either side read the pattern that can reach them.
        const auto onDepth = [&](float distance) {
            return depth < Unlimited && std::abs(distance - depth) <= 1e-5f * depth ? depth : distance;
        };
        const auto at = [&](float angle) {
            return Vec2(onDepth(std::min(reach / std::sin(angle), half.x)),
                        onDepth(std::min(reach / std::cos(angle), half.y)));
        };
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            const Vec2 low = at(angles[i]);
            const Vec2 high = at(angles[i + 1]);
            if (low.y < high.y)
                slabs.push_back({low.y, high.y, low.x, high.x});
        }
    }
    std::vector<Piece> pieces;
    for (const auto& [b0, b1, a0, a1] : slabs) {
        const int nearEdge = b1 <= depth ? 1 : 0;
        // The curve crosses the depth only at a slab's side, so a slab lies on one side of it.
        if (std::max(a0, a1) > depth) {
            pieces.push_back({{Vec2(0, b0), Vec2(0, b1), Vec2(depth, b1), Vec2(depth, b0)}, 1 + nearEdge});
            pieces.push_back(
                {{Vec2(depth, b0), Vec2(depth, b1), Vec2(std::max(a1, depth), b1), Vec2(std::max(a0, depth), b0)},
                 nearEdge});
        } else {
            pieces.push_back({{Vec2(0, b0), Vec2(0, b1), Vec2(a1, b1), Vec2(a0, b0)}, 1 + nearEdge});
        }
    }
    return pieces;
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
