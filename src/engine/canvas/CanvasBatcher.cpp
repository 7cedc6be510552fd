#include "engine/canvas/CanvasBatcher.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

constexpr ShaderId PictureId = "_CanvasPicture";
constexpr ShaderId GlyphsId = "_CanvasGlyphs";
constexpr ShaderId ClipId = "_CanvasClip";
constexpr float GreyedShading = 4;
constexpr float Unclipped = 1e9f;

bool IsInvisible(const CanvasItem& item) {
    if (item.state.alpha <= 0)
        return true;
    if (!item.state.clip)
        return false;
    // Shadows and overflowing text reach a little beyond their rectangle.
    constexpr float Reach = 64;
    const Rect bounds = item.state.BoundsOf(item.graphic->GetRect());
    const Vec2 overlap =
        glm::min(bounds.Max(), item.state.clip->Max()) - glm::max(bounds.Min(), item.state.clip->Min());
    return overlap.x < -Reach || overlap.y < -Reach;
}

void Append(MeshData& data, const CanvasMesh& mesh, const CanvasState& state) {
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    const Vec3 right(state.toCanvas[0]);
    const Vec3 up(state.toCanvas[1]);
    const Vec3 origin(state.toCanvas[3]);
    const float light = state.brightness;
    for (const CanvasVertex& vertex : mesh.vertices) {
        const Color& color = vertex.color;
        const float shading = static_cast<float>(vertex.shading) + (state.greyed ? GreyedShading : 0);
        data.positions.push_back(origin + right * vertex.position.x + up * vertex.position.y);
        data.colors.push_back({color.r * light, color.g * light, color.b * light, color.a * state.alpha});
        data.uvs[0].emplace_back(vertex.uv, 0, 0);
        data.uvs[1].emplace_back(vertex.boxPoint, vertex.boxHalfSize);
        data.uvs[2].emplace_back(vertex.edge, vertex.softness, vertex.stroke, shading);
    }
    for (const std::uint32_t index : mesh.indices)
        data.indices.push_back(first + index);
}

} // namespace

CanvasBatcher::CanvasBatcher() : _mesh(std::make_shared<Mesh>("Canvas")) {}

void CanvasBatcher::Record(std::span<const CanvasItem> items, CommandBuffer& commands) {
    _mesh->Edit().Clear();
    const Canvas* root = nullptr;
    Mat4 toClip(1);
    for (const CanvasItem& item : items) {
        if (std::exchange(root, item.root) != item.root)
            toClip = item.root->CanvasToClip();
        if (!IsInvisible(item))
            Add(item, toClip);
    }

    const Mat4* projection = nullptr;
    for (const Batch& batch : _batches) {
        if (!projection || *projection != batch.toClip)
            commands.SetViewProjection(Mat4(1), batch.toClip);
        projection = &batch.toClip;
        commands.SetGlobal(ClipId, batch.clip ? Vec4(batch.clip->Min(), batch.clip->Max())
                                              : Vec4(Vec2(-Unclipped), Vec2(Unclipped)));
        commands.SetGlobal(PictureId, batch.picture);
        commands.SetGlobal(GlyphsId, batch.glyphs);
        commands.DrawMesh(_mesh, Mat4(1), batch.material, 0, {}, {batch.firstIndex, batch.indexCount});
    }
    _batches.clear();
}

void CanvasBatcher::Add(const CanvasItem& item, const Mat4& toClip) {
    const CanvasMesh& mesh = item.graphic->GetMesh();
    const auto isTransparent = [](const CanvasVertex& vertex) { return vertex.color.a <= 0; };
    if (std::all_of(mesh.vertices.begin(), mesh.vertices.end(), isTransparent))
        return;
    if (!_material)
        _material = std::make_shared<Material>(Shader::Find("Canvas"));

    MeshData& data = _mesh->Edit();
    Batch batch{.toClip = toClip,
                .clip = item.state.clip,
                .material = item.graphic->MaterialForRendering(),
                .firstIndex = static_cast<std::uint32_t>(data.indices.size()),
                .indexCount = static_cast<std::uint32_t>(mesh.indices.size())};
    if (!batch.material)
        batch.material = _material;
    (mesh.vertices.front().shading == CanvasShading::Glyph ? batch.glyphs : batch.picture) = mesh.texture;
    Append(data, mesh, item.state);
    if (_batches.empty() || !_batches.back().TryAbsorb(batch))
        _batches.push_back(std::move(batch));
}

bool CanvasBatcher::Batch::TryAbsorb(const Batch& next) {
    const auto clash = [](const auto& a, const auto& b) { return a && b && a != b; };
    if (material != next.material || clip != next.clip || toClip != next.toClip || clash(picture, next.picture) ||
        clash(glyphs, next.glyphs))
        return false;
    if (!picture)
        picture = next.picture;
    if (!glyphs)
        glyphs = next.glyphs;
    indexCount += next.indexCount;
    return true;
}

} // namespace ember::inline engine
