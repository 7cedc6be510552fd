#include "engine/canvas/CanvasBatcher.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <bit>

namespace ember::inline engine {
namespace {

constexpr ShaderId PictureId = "_CanvasPicture";
constexpr ShaderId GlyphsId = "_CanvasGlyphs";
constexpr ShaderId ClipId = "_CanvasClip";
constexpr float GreyedShading = 4;
constexpr float Unclipped = 1e9f;

// What a draw's shader does besides colouring its vertices, one bit for each keyword.
enum Work : std::uint8_t { PictureWork = 1, GlyphWork = 2, BoxWork = 4, GreyWork = 8 };
constexpr ShaderId WorkKeywords[] = {"CANVAS_PICTURES", "CANVAS_GLYPHS", "CANVAS_BOXES", "CANVAS_GREYED"};

// Drawing graphics together saves about as much as this many pixels cost with one kind of work more, on software GL.
// A graphics card shades pixels far more cheaply, and the interface makes few draws either way.
constexpr float DrawWorth = 16384;

std::uint8_t WorkOf(const CanvasVertex& vertex, bool greyed) {
    std::uint8_t work = greyed ? GreyWork : 0;
    if (vertex.shading == CanvasShading::Textured)
        work |= PictureWork;
    if (vertex.shading == CanvasShading::Glyph)
        work |= GlyphWork;
    if (vertex.boxHalfSize.x > 0)
        work |= BoxWork;
    return work;
}

void SwitchWork(CommandBuffer& commands, std::uint8_t from, std::uint8_t to) {
    for (std::size_t bit = 0; bit < std::size(WorkKeywords); ++bit) {
        if ((from ^ to) >> bit & 1)
            commands.SetKeyword(WorkKeywords[bit], to >> bit & 1);
    }
}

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
    float pixelsPerUnit = 1;
    for (const CanvasItem& item : items) {
        if (std::exchange(root, item.root) != item.root) {
            toClip = item.root->CanvasToClip();
            pixelsPerUnit = item.root->ScaleFactor() * item.root->ScaleFactor();
        }
        if (!IsInvisible(item))
            Add(item, toClip, pixelsPerUnit);
    }

    const Mat4* projection = nullptr;
    std::uint8_t work = 0;
    for (const Batch& batch : _batches) {
        SwitchWork(commands, std::exchange(work, batch.work), batch.work);
        if (!projection || *projection != batch.toClip)
            commands.SetViewProjection(Mat4(1), batch.toClip);
        projection = &batch.toClip;
        commands.SetGlobal(ClipId, batch.clip ? Vec4(batch.clip->Min(), batch.clip->Max())
                                              : Vec4(Vec2(-Unclipped), Vec2(Unclipped)));
        commands.SetGlobal(PictureId, batch.picture);
        commands.SetGlobal(GlyphsId, batch.glyphs);
        commands.DrawMesh(_mesh, Mat4(1), batch.material, 0, {}, {batch.firstIndex, batch.indexCount});
    }
    SwitchWork(commands, work, 0);
    _batches.clear();
}

void CanvasBatcher::Add(const CanvasItem& item, const Mat4& toClip, float pixelsPerUnit) {
    const CanvasMesh& mesh = item.graphic->GetMesh();
    const auto isTransparent = [](const CanvasVertex& vertex) { return vertex.color.a <= 0; };
    if (std::all_of(mesh.vertices.begin(), mesh.vertices.end(), isTransparent))
        return;
    if (!_material)
        _material = std::make_shared<Material>(Shader::Find("Canvas"));

    MeshData& data = _mesh->Edit();
    const auto firstIndex = static_cast<std::uint32_t>(data.indices.size());
    Append(data, mesh, item.state);
    const std::shared_ptr<const Material> material = item.graphic->MaterialForRendering();
    const auto workAt = [&](std::size_t index) {
        return WorkOf(mesh.vertices[mesh.indices[index]], item.state.greyed);
    };
    const auto areaAt = [&](std::size_t index) {
        const Vec3& a = data.positions[data.indices[firstIndex + index]];
        const Vec3 ab = data.positions[data.indices[firstIndex + index + 1]] - a;
        const Vec3 ac = data.positions[data.indices[firstIndex + index + 2]] - a;
        return 0.5f * std::abs(ab.x * ac.y - ab.y * ac.x);
    };

    // Runs of triangles that need the same work, such as a shadow's soft rim and its plain middle, are drawn apart.
    for (std::size_t start = 0, end = 0; start + 2 < mesh.indices.size(); start = end) {
        Batch batch{.toClip = toClip,
                    .clip = item.state.clip,
                    .material = material ? material : _material,
                    .firstIndex = firstIndex + static_cast<std::uint32_t>(start),
                    .work = workAt(start)};
        for (end = start; end + 2 < mesh.indices.size() && workAt(end) == batch.work; end += 3)
            batch.pixels += areaAt(end) * pixelsPerUnit;
        batch.indexCount = static_cast<std::uint32_t>(end - start);
        if (batch.work & GlyphWork)
            batch.glyphs = mesh.texture;
        if (batch.work & PictureWork)
            batch.picture = mesh.texture;
        Join(std::move(batch));
    }
}

void CanvasBatcher::Join(Batch&& batch) {
    if (_batches.empty() || !_batches.back().TryAbsorb(batch))
        _batches.push_back(std::move(batch));
}

bool CanvasBatcher::Batch::TryAbsorb(const Batch& next) {
    const auto clash = [](const auto& a, const auto& b) { return a && b && a != b; };
    if (material != next.material || clip != next.clip || toClip != next.toClip || clash(picture, next.picture) ||
        clash(glyphs, next.glyphs))
        return false;
    const std::uint8_t both = work | next.work;
    const auto extra = [&](std::uint8_t own) { return static_cast<float>(std::popcount<std::uint8_t>(both & ~own)); };
    if (pixels * extra(work) + next.pixels * extra(next.work) > DrawWorth)
        return false;
    work = both;
    pixels += next.pixels;
    if (!picture)
        picture = next.picture;
    if (!glyphs)
        glyphs = next.glyphs;
    indexCount += next.indexCount;
    return true;
}

} // namespace ember::inline engine
