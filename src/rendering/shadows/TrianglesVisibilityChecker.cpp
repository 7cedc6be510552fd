/*
 * Renders a mesh in software from the light's point of view and flags the triangles that own at
 * least one pixel. The vertices are turned into the light's frame once. Each view then maps them
 * to pixels, clears the tiles, sorts the triangles into tiles, draws the tiles with a depth test
 * and gathers the owners. Pixels are stored by slot, and `_tileIndices` says which tile a slot
 * stands for. The scanline checker hands out slots as tiles get their first triangle, while the
 * old one gives every tile a fixed slot. The buffers are members reused between views, so views
 * must not overlap.
 */
#include "rendering/shadows/TrianglesVisibilityChecker.h"

#include "base/Error.h"
#include "engine/jobs/Job.h"
#include "engine/render/Picture.h"
#include "engine/render/Texture.h"
#include "foundation/Scopes.h"
#include "rendering/Hsv.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <numeric>

namespace ember::rendering {
namespace {

constexpr float Largest = std::numeric_limits<float>::max();
// Added to the depth range at both ends, so a mesh that is flat towards the light does not cause a
// division by zero.
constexpr float DepthMargin = 0.05f;
constexpr size_t VerticesToATask = 1024;
constexpr size_t TrianglesToATask = 128;
constexpr size_t TilesToATask = 16;

// Twice the signed area.
float EdgeFunction(Vec2 a, Vec2 b, Vec2 c) {
    // Positive when a, b, c run clockwise with y pointing up: (0,0), (0,1), (1,0) gives 1, twice
    // the area of 0.5.
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

Vec2Int Floor(Vec2 point) {
    return {SaturatingCast(std::floor(point.x)), SaturatingCast(std::floor(point.y))};
}

Vec2Int Ceil(Vec2 point) {
    return {SaturatingCast(std::ceil(point.x)), SaturatingCast(std::ceil(point.y))};
}

// The least and greatest x of a triangle between two heights. The first is the greater if it does not reach there.
Vec2 SpanBetween(const std::array<Vec2, 3>& corners, float bottom, float top) {
    // Starts inverted, so it stays inverted if no edge reaches the band.
    Vec2 span(Largest, -Largest);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        if (std::max(a.y, b.y) < bottom || std::min(a.y, b.y) > top)
            continue;
        for (const Vec2& end : {a, b}) {
            // Both ends are moved along the edge into the band: from (0,0) to (4,4) with a band of
            // 1 to 2 they give x = 1 and x = 2. A level edge has no height to divide by, so its
            // ends are taken as they are. The inside needs no look, since a convex shape has its
            // extremes on its edges.
            const float x = a.y == b.y ? end.x : a.x + (b.x - a.x) * (Clamp(end.y, bottom, top) - a.y) / (b.y - a.y);
            span = {std::min(span.x, x), std::max(span.y, x)};
        }
    }
    return span;
}

Picture::Pixel ColorOf(int32_t triangle, float depth) {
    // Neighbouring numbers differ in hue, and the tens lower the second component. Triangle 37
    // gets 0.7 and 0.7, and so does 87, as the colours repeat after 50.
    const Hsv color{static_cast<float>(triangle % 10) / 10, 1 - static_cast<float>(triangle / 10 % 5) / 10, 1};
    const Vec4 channels = color.ToColor().WithAlpha(depth).ToVec4();
    Picture::Pixel pixel;
    for (int i = 0; i < 4; ++i)
        pixel[i] = SaturatingCast<uint8_t>(RoundHalfToEven(Clamp01(channels[i]) * 255));
    return pixel;
}

// The milliseconds since the watch was started, and starts it again.
double Lap(Stopwatch& watch) {
    const double milliseconds = watch.ElapsedSeconds() * 1000;
    watch = {};
    watch.Start();
    return milliseconds;
}

} // namespace

// Members are computed from those declared before them, so their order in the class matters. A
// resolution of 1024 gives 64 tiles an axis, 4096 tiles and 256 pixels for each.
ITrianglesVisibilityChecker::ITrianglesVisibilityChecker(int resolution)
    : _resolution(std::max(resolution, TileSize)),
      _tilesCountPerAxis(_resolution / TileSize),
      _tilesCount(static_cast<size_t>(_tilesCountPerAxis) * _tilesCountPerAxis),
      _tileIndices(_tilesCount),
      _triangleIndices(_tilesCount * TilePixelsCount),
      _depth(_tilesCount * TilePixelsCount) {}

ITrianglesVisibilityChecker::Flags ITrianglesVisibilityChecker::Check(std::span<const Vec3> vertices,
                                                                      std::span<const uint32_t> indices, Vec3 scale,
                                                                      Vec3 direction, float clusterSize,
                                                                      bool cullBackFaces) {
    if (vertices.empty() || indices.size() < 3)
        return {};
    const Bounds bounds = PrepareVertices(vertices, indices, scale, direction);
    // A box of 10 by 4 with a cluster size of 4 takes 3 by 1 views. A size of zero or less takes
    // none, and no triangle is flagged.
    const Vec2Int clusters = clusterSize > 0 ? Ceil(Vec2(bounds.size) / clusterSize) : Vec2Int(0);
    // Shared by all views, which only ever set flags: a triangle seen in one square stays visible.
    Flags result(_triangles.size());
    Times unused;
    for (int row = 0; row < clusters.y; ++row) {
        for (int column = 0; column < clusters.x; ++column) {
            // Each view spans the full depth of the mesh, so that whatever stands in front still
            // hides what is behind it.
            const Vec3 min = bounds.Min() + Vec3(column, row, 0) * clusterSize;
            RenderView(min, min + Vec3(clusterSize, clusterSize, bounds.size.z), indices, cullBackFaces, result,
                       unused);
        }
    }
    return result;
}

ITrianglesVisibilityChecker::Flags ITrianglesVisibilityChecker::Test(std::span<const Vec3> vertices,
                                                                     std::span<const uint32_t> indices, Vec3 scale,
                                                                     Vec3 direction, bool cullBackFaces) {
    const Bounds bounds = PrepareVertices(vertices, indices, scale, direction);
    Flags result(_triangles.size());
    RenderView(bounds.Min(), bounds.Max(), indices, cullBackFaces, result, _times);
    return result;
}

Bounds ITrianglesVisibilityChecker::PrepareVertices(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                                                    Vec3 scale, Vec3 direction) {
    // Checked before anything is changed, because the tasks later use the indices without a check.
    if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= vertices.size(); }))
        throw OutOfRangeError("A triangle names a vertex that the mesh does not have.");
    // A light along the y axis would be parallel to the usual up vector, which leaves the rotation
    // undefined, so another axis stands in.
    const bool vertical = direction.x == 0 && direction.z == 0;
    const Quat toLight = Inverse(LookRotation(direction, vertical ? Axis::Forward : Axis::Up));

    _vertices.clear();
    Vec3 min(Largest);
    Vec3 max(-Largest);
    for (const Vec3& vertex : vertices) {
        _vertices.push_back(toLight * (vertex * scale));
        min = glm::min(min, _vertices.back());
        max = glm::max(max, _vertices.back());
    }
    _transformedVertices.resize(vertices.size());
    // Indices beyond the last whole triple are ignored. Old entries may survive here, but a
    // triangle that SetUpTriangle rejects enters no tile, so they are not read.
    _triangles.resize(indices.size() / 3);
    return vertices.empty() ? Bounds{} : Bounds::FromCorners(min, max);
}

void ITrianglesVisibilityChecker::RenderView(Vec3 min, Vec3 max, std::span<const uint32_t> indices, bool cullBackFaces,
                                             Flags& result, Times& times) {
    Stopwatch watch;
    watch.Start();
    TransformVertices(min, max);
    times.TransformVertices = Lap(watch);

    Clear();
    times.Clear = Lap(watch);

    // Each task writes its own entry of `_triangles`. The tiles are what tasks share, and the
    // heirs guard those.
    ParallelFor(_triangles.size(), TrianglesToATask, [&](size_t i) { SetUpTriangle(i, indices, cullBackFaces); });
    times.Binning = Lap(watch);

    // The number of slots is final only once all triangles are sorted into tiles.
    ParallelFor(_usedTiles, TilesToATask, [this](size_t slot) { RenderTile(slot); });
    times.Rasterization = Lap(watch);

    ParallelFor(_usedTiles, TilesToATask, [&](size_t slot) {
        for (const int32_t triangle : std::span(_triangleIndices).subspan(slot * TilePixelsCount, TilePixelsCount)) {
            if (triangle >= 0)
                std::atomic_ref(result[triangle]).store(1, std::memory_order_relaxed);
        }
    });
    times.ComputeResult = Lap(watch);
}

// The view is orthographic, so it only maps the box onto the picture, and its depth onto 0 to 1.
void ITrianglesVisibilityChecker::TransformVertices(Vec3 min, Vec3 max) {
    const Vec3 margin(0, 0, DepthMargin);
    const Vec3 origin = min - margin;
    // Width and height are stretched separately to fill the picture: a box 8 wide at 1024 pixels
    // gets 128 pixels a unit.
    const Vec3 scale = Vec3(_resolution, _resolution, 1) / (max + margin - origin);
    ParallelFor(_vertices.size(), VerticesToATask,
                [&](size_t i) { _transformedVertices[i] = (_vertices[i] - origin) * scale; });
}

void ITrianglesVisibilityChecker::SetUpTriangle(size_t triangle, std::span<const uint32_t> indices,
                                                bool cullBackFaces) {
    std::array corners{indices[3 * triangle], indices[3 * triangle + 1], indices[3 * triangle + 2]};
    const auto at = [&](size_t corner) { return _transformedVertices[corners[corner]]; };
    const float area = EdgeFunction(at(0), at(1), at(2));
    // A box with no width or height makes the scale infinite, and the area then fails the first
    // test. An area of zero is a triangle seen edge-on, which would also be a division by zero
    // below.
    if (!std::isfinite(area) || area == 0 || (area < 0 && cullBackFaces))
        return;

    // So that a face gives the same depths whichever corner its list names first.
    std::ranges::sort(corners);
    // Sorting may have reversed the winding. Draw needs positive edge values inside, while the
    // true facing is kept in the sign of `area`.
    if (EdgeFunction(at(0), at(1), at(2)) < 0)
        std::swap(corners[0], corners[1]);
    // The three edge values in Draw add up to twice the area. With the depths divided by it here,
    // their weighted sum is the depth at the pixel, with no division for each one.
    const Vec3 divisor(1, 1, std::abs(area));
    const Vec3 a = at(0) / divisor;
    const Vec3 b = at(1) / divisor;
    const Vec3 c = at(2) / divisor;
    _triangles[triangle] = {.A = a,
                            .B = b,
                            .C = c,
                            .AB = b - a,
                            .BC = c - b,
                            .CA = a - c,
                            .Index = static_cast<int32_t>(triangle),
                            .Min = Floor(glm::min(a, glm::min(b, c))),
                            .Max = Ceil(glm::max(a, glm::max(b, c)))};
    AddTriangleToTiles(_triangles[triangle], area > 0);
}

Vec2Int ITrianglesVisibilityChecker::FirstPixel(size_t slot) const {
    // With 64 tiles an axis, tile 67 is in column 3 of row 1 and starts at pixel (48, 16).
    return Vec2Int(_tileIndices[slot] % _tilesCountPerAxis, _tileIndices[slot] / _tilesCountPerAxis) * TileSize;
}

void ITrianglesVisibilityChecker::ClearSlot(size_t slot) {
    std::fill_n(&_triangleIndices[slot * TilePixelsCount], TilePixelsCount, -1);
    // The greatest depth lets the first triangle drawn take the pixel.
    std::fill_n(&_depth[slot * TilePixelsCount], TilePixelsCount, Largest);
}

void ITrianglesVisibilityChecker::Draw(int32_t triangle, size_t slot, Tie tie) {
    const Triangle t = _triangles[triangle];
    const bool fill = _showOverdraw;
    const Vec2Int first = FirstPixel(slot);
    // The triangle's box is cut to the tile, with `to` left out: a box from 3.2 to 5.7 covers
    // pixels 3, 4 and 5. If the two do not meet, the loops do not run.
    const Vec2Int from = fill ? first : glm::max(t.Min, first);
    const Vec2Int to = fill ? first + TileSize : glm::min(t.Max, first + TileSize);
    float* const depths = &_depth[slot * TilePixelsCount];
    int32_t* const owners = &_triangleIndices[slot * TilePixelsCount];

    for (int y = from.y; y < to.y; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = from.x; x < to.x; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = (px - t.B.x) * t.BC.y - (py - t.B.y) * t.BC.x;
            const float w1 = (px - t.C.x) * t.CA.y - (py - t.C.y) * t.CA.x;
            const float w2 = (px - t.A.x) * t.AB.y - (py - t.A.y) * t.AB.x;
            // Zero counts as inside, so a pixel centre on an edge shared by two triangles leaves
            // no gap. Both may claim it.
            if (!fill && (w0 < 0 || w1 < 0 || w2 < 0))
                continue;
            const float z = w0 * t.A.z + w1 * t.B.z + w2 * t.C.z;
            const int pixel = (y - first.y) * TileSize + (x - first.x);
            // The lesser depth is nearer to the light. At equal depth LowestNumber gives the same
            // owner in whatever order triangles come, while FirstDrawn keeps the present one and
            // relies on the caller's order.
            if (z < depths[pixel] || (z == depths[pixel] && tie == Tie::LowestNumber && triangle <= owners[pixel])) {
                depths[pixel] = z;
                owners[pixel] = triangle;
            }
        }
    }
}

std::shared_ptr<Texture> ITrianglesVisibilityChecker::CreateVisualization() const {
    Picture picture(_resolution, _resolution);
    // Slots stand for different tiles, so tasks write to separate pixels. Entry 35 of a slot is
    // column 3 of row 2.
    ParallelFor(_usedTiles, TilesToATask, [&](size_t slot) {
        const Vec2Int first = FirstPixel(slot);
        for (int pixel = 0; pixel < TilePixelsCount; ++pixel) {
            if (const size_t entry = slot * TilePixelsCount + pixel; _triangleIndices[entry] >= 0)
                picture.At(first.x + pixel % TileSize, first.y + pixel / TileSize) =
                    ColorOf(_triangleIndices[entry], _depth[entry]);
        }
    });
    return Texture::FromPicture(picture);
}

TrianglesVisibilityChecker::TrianglesVisibilityChecker(int resolution)
    : ITrianglesVisibilityChecker(resolution), _tileUsages(_tilesCount) {}

// A tile's pixels are cleared when it is drawn, so those that stay unused cost nothing.
void TrianglesVisibilityChecker::Clear() {
    // Takes the count of the last view and resets it in one go, so just the tiles that were used
    // have their counters zeroed.
    for (const int32_t tile : std::span(_tileIndices).first(_usedTiles.exchange(0)))
        _tileUsages[tile] = 0;
    // Grows but never shrinks. The old contents need no copying, as all counters are zero by now.
    // For 4096 tiles and 1000 triangles it spans about 16 MB.
    if (_facesBufferStride < _triangles.size()) {
        _facesBufferStride = _triangles.size();
        _facesBuffer = std::make_unique_for_overwrite<int32_t[]>(_tilesCount * _facesBufferStride);
    }
}

void TrianglesVisibilityChecker::AddTriangleToTiles(const Triangle& triangle, bool) {
    constexpr float Tile = TileSize;
    // In units of tiles, so that a row of tiles is a band of height 1.
    const std::array corners{Vec2(triangle.A) / Tile, Vec2(triangle.B) / Tile, Vec2(triangle.C) / Tile};
    const int lastTile = _tilesCountPerAxis - 1;
    const int lastRow = std::min(triangle.Max.y / TileSize, lastTile);
    for (int row = std::max(triangle.Min.y / TileSize, 0); row <= lastRow; ++row) {
        // For a row that the triangle misses, the inverted span makes the loop over the columns
        // end before it starts.
        const Vec2Int span = Floor(SpanBetween(corners, static_cast<float>(row), static_cast<float>(row + 1)));
        for (int column = std::max(span.x, 0); column <= std::min(span.y, lastTile); ++column)
            AddToTile(triangle.Index, row * _tilesCountPerAxis + column);
    }
}

void TrianglesVisibilityChecker::AddToTile(int32_t triangle, int tile) {
    // The increment hands each caller a place of its own, and the one that gets 0 registers the
    // tile, so a tile gets one slot. A triangle enters a tile at most once, so the place stays
    // below the stride.
    const size_t place = _tileUsages[tile]++;
    if (place == 0)
        _tileIndices[_usedTiles++] = tile;
    _facesBuffer[tile * _facesBufferStride + place] = triangle;
}

// Tasks bin the triangles in any order, so ties are settled by number.
void TrianglesVisibilityChecker::RenderTile(size_t slot) {
    ClearSlot(slot);
    const int32_t tile = _tileIndices[slot];
    for (const int32_t triangle : std::span(&_facesBuffer[tile * _facesBufferStride], _tileUsages[tile].load()))
        Draw(triangle, slot, Tie::LowestNumber);
}

TrianglesVisibilityCheckerOld::TrianglesVisibilityCheckerOld(int resolution)
    : ITrianglesVisibilityChecker(resolution), _tileQueues(_tilesCount) {
    // Slot and tile are the same number here, and stay so.
    std::iota(_tileIndices.begin(), _tileIndices.end(), 0);
}

void TrianglesVisibilityCheckerOld::Clear() {
    // Set to all tiles before the drawing, so tiles without triangles are visited too.
    _usedTiles = _tilesCount;
    ParallelFor(_tilesCount, TilesToATask, [this](size_t tile) {
        ClearSlot(tile);
        _tileQueues[tile].Front.clear();
        _tileQueues[tile].Back.clear();
    });
}

void TrianglesVisibilityCheckerOld::AddTriangleToTiles(const Triangle& triangle, bool isFront) {
    const Vec2Int first = glm::max(triangle.Min / TileSize, 0);
    // Rounding up can add a tile that the triangle does not reach: a Max of 20 gives tile 2,
    // though its pixels end in tile 1. Draw then finds no pixels to fill there.
    const Vec2Int last = glm::min(Ceil(Vec2(triangle.Max) / float{TileSize}), _tilesCountPerAxis - 1);
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x; ++column) {
            TileQueue& queue = _tileQueues[row * _tilesCountPerAxis + column];
            // Tasks add to the same tile at once, and a vector cannot take that without a lock.
            const std::lock_guard lock(queue.Mutex);
            (isFront ? queue.Front : queue.Back).push_back(triangle.Index);
        }
    }
}

void TrianglesVisibilityCheckerOld::RenderTile(size_t slot) {
    for (std::vector<int32_t>* triangles : {&_tileQueues[slot].Front, &_tileQueues[slot].Back}) {
        // Tasks fill the queues in any order. Since the first drawn wins a tie, sorting makes the
        // result repeatable: front faces win over back faces, and then lower numbers over higher
        // ones.
        std::ranges::sort(*triangles);
        for (const int32_t triangle : *triangles)
            Draw(triangle, slot, Tie::FirstDrawn);
    }
}

} // namespace ember::rendering
