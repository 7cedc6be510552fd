/*
 * Lays out a graphic's triangles as quads of four vertices and six indices, appended to the mesh
 * in drawing order. Flat, textured and glyph quads differ only in the values that their vertices
 * carry. A rounded box is made of flat quads first, and CutTo then writes the box's shape into
 * those already appended, so the vertex count must be noted before they are added.
 */
#include "engine/canvas/CanvasMesh.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

// `vertex` is a copy that serves as a template: its position and uv are overwritten for each
// corner, the rest is shared by all four.
void AppendQuad(CanvasMesh& mesh, const CanvasMesh::Corners& corners, const Rect& uv, CanvasVertex vertex) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const CanvasMesh::Corners uvs = CornersOf(uv);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        vertex.position = corners[i];
        vertex.uv = uvs[i];
        mesh.vertices.push_back(vertex);
    }
    // CanvasOcclusion recognises a quad by exactly this order of indices, so another order would
    // stop it from cutting or covering with these quads.
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

} // namespace

CanvasMesh::Corners CornersOf(const Rect& rect) {
    const Vec2 min = rect.Min();
    const Vec2 max = rect.Max();
    return {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
}

// Zeroing hiddenCount matters to AddBox, which marks a hidden middle only while the count is zero.
void CanvasMesh::Clear() {
    vertices.clear();
    indices.clear();
    texture.reset();
    hiddenFirst = 0;
    hiddenCount = 0;
}

void CanvasMesh::AddQuad(const Rect& rect, Color color) {
    AppendQuad(*this, CornersOf(rect), Rect{0, 0, 1, 1}, {.color = color});
}

void CanvasMesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    AppendQuad(*this, CornersOf(rect), uv, {.color = color, .shading = CanvasShading::Textured});
}

void CanvasMesh::AddGlyph(const Corners& corners, const Rect& uv, Color color, float edge, float softness) {
    AppendQuad(*this, corners, uv,
               {.color = color, .shading = CanvasShading::Glyph, .edge = edge, .softness = softness});
}

void CanvasMesh::CutTo(const RoundedBox& box, std::size_t firstVertex) {
    const Vec2 halfSize = box.rect.Size() * 0.5f;
    for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
        CanvasVertex& vertex = vertices[i];
        vertex.boxPoint = vertex.position - box.rect.Center();
        vertex.boxHalfSize = halfSize;
        // The radius is held to half the shorter side: 30 on a box of 100 by 40 becomes 20.
        vertex.edge = std::min({box.radius, halfSize.x, halfSize.y});
        vertex.softness = box.softness;
        vertex.stroke = box.stroke;
    }
}

std::optional<Rect> PlainMiddle(const Rect& cover, const RoundedBox& box) {
    const Vec2 halfSize = box.rect.Size() * 0.5f;
    const float radius = std::min({box.radius, halfSize.x, halfSize.y});
    // With radius 8, stroke 2 and no softness the margin is 10, which leaves 80 by 20 of a box of
    // 100 by 40. With radius 20 it is 22, and no middle is left.
    const Vec2 margin(std::max(radius, box.stroke) + box.softness + CanvasFringe);
    const Vec2 low = glm::max(box.rect.Min() + margin, cover.Min());
    const Vec2 high = glm::min(box.rect.Max() - margin, cover.Max());
    if (low.x >= high.x || low.y >= high.y)
        return std::nullopt;
    return Rect::FromCorners(low, high);
}

void CanvasMesh::AddBox(const Rect& cover, const RoundedBox& box, Color color, std::optional<Rect> hiddenBy) {
    const std::optional<Rect> middle = PlainMiddle(cover, box);
    if (!middle) {
        const std::size_t first = vertices.size();
        AddQuad(cover, color);
        CutTo(box, first);
        return;
    }

    const Vec2 low = middle->Min();
    const Vec2 high = middle->Max();
    if (box.stroke <= 0) {
        // A unit to spare, so that no pixel of it can fall outside what hides it.
        const bool hidden = hiddenBy && glm::all(glm::greaterThanEqual(low, hiddenBy->Min() + 1.f)) &&
                            glm::all(glm::lessThanEqual(high, hiddenBy->Max() - 1.f));
        // The mesh has room for one hidden run, so a later hidden middle is drawn as usual.
        if (hidden && hiddenCount == 0) {
            hiddenFirst = static_cast<std::uint32_t>(indices.size());
            hiddenCount = 6;
        }
        AddQuad(*middle, color);
    }
    // Counted after the middle was added, so that CutTo leaves the middle plain.
    const std::size_t first = vertices.size();
    const float xs[] = {cover.Min().x, low.x, high.x, cover.Max().x};
    const float ys[] = {cover.Min().y, low.y, high.y, cover.Max().y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Cells without width or height arise where `cover` ends at the middle's edge.
            if ((x == 1 && y == 1) || xs[x] >= xs[x + 1] || ys[y] >= ys[y + 1])
                continue;
            AddQuad(Rect::FromCorners({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}), color);
        }
    }
    CutTo(box, first);
}

} // namespace ember::inline engine
