#pragma once

#include "engine/Math.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace ember::inline engine {
class Texture;
}

namespace ember::rendering {

// Finds the triangles of a mesh that a light sees, by drawing them from the light in software, a tile of pixels to a
// task. Its heirs differ in how they sort triangles into tiles. One checker runs one pass at a time.
class ITrianglesVisibilityChecker {
public:
    // A byte for each triangle, since tasks set neighbouring ones at once.
    using Flags = std::vector<uint8_t>;

    // Of the last Test, in milliseconds.
    struct Times {
        double TransformVertices = 0;
        double Clear = 0;
        double Binning = 0;
        double Rasterization = 0;
        double ComputeResult = 0;
    };

    virtual ~ITrianglesVisibilityChecker() = default;

    // Looks at the mesh in squares of `clusterSize`, each at the full resolution. Throws for an index with no vertex.
    Flags Check(std::span<const Vec3> vertices, std::span<const uint32_t> indices, Vec3 scale, Vec3 direction,
                float clusterSize, bool cullBackFaces);
    // Looks at the whole mesh at once, and times each phase.
    Flags Test(std::span<const Vec3> vertices, std::span<const uint32_t> indices, Vec3 scale, Vec3 direction,
               bool cullBackFaces);
    const Times& GetTimes() const { return _times; }

    // The last view: a colour for each triangle, and the depth as alpha.
    std::shared_ptr<Texture> CreateVisualization() const;
    // Makes each triangle fill its tiles, which shows the binning and spoils the result.
    void SetShowOverdraw(bool showOverdraw) { _showOverdraw = showOverdraw; }

protected:
    static constexpr int TileSize = 16;
    static constexpr int TilePixelsCount = TileSize * TileSize;

    // In pixels, wound so that its inside has positive edge values. Depths are divided by twice its area.
    struct Triangle {
        Vec3 A, B, C;
        Vec2 AB, BC, CA;
        int32_t Index;
        Vec2Int Min, Max;
    };

    enum class Tie { LowestNumber, FirstDrawn };

    explicit ITrianglesVisibilityChecker(int resolution);

    // Draws into the pixels of a slot, which the heir has given to a tile with `_tileIndices`.
    void ClearSlot(size_t slot);
    void Draw(int32_t triangle, size_t slot, Tie tie);

    const int _resolution;
    const int _tilesCountPerAxis;
    const size_t _tilesCount;
    std::vector<int32_t> _tileIndices;
    std::atomic<size_t> _usedTiles = 0;
    std::vector<Triangle> _triangles;

private:
    virtual void Clear() = 0;
    // Both are called from many threads.
    virtual void AddTriangleToTiles(const Triangle& triangle, bool isFront) = 0;
    virtual void RenderTile(size_t slot) = 0;

    Bounds PrepareVertices(std::span<const Vec3> vertices, std::span<const uint32_t> indices, Vec3 scale,
                           Vec3 direction);
    void RenderView(Vec3 min, Vec3 max, std::span<const uint32_t> indices, bool cullBackFaces, Flags& result,
                    Times& times);
    void TransformVertices(Vec3 min, Vec3 max);
    void SetUpTriangle(size_t triangle, std::span<const uint32_t> indices, bool cullBackFaces);
    Vec2Int FirstPixel(size_t slot) const;

    std::vector<int32_t> _triangleIndices; // -1 where a pixel is empty.
    std::vector<float> _depth;
    std::vector<Vec3> _vertices; // In the light's frame.
    std::vector<Vec3> _transformedVertices;
    bool _showOverdraw = false;
    Times _times;
};

// Gives a triangle only to the tiles that it may touch, without locks, and draws only the tiles that got any.
class TrianglesVisibilityChecker final : public ITrianglesVisibilityChecker {
public:
    explicit TrianglesVisibilityChecker(int resolution);

private:
    void Clear() override;
    void AddTriangleToTiles(const Triangle& triangle, bool isFront) override;
    void AddToTile(int32_t triangle, int tile);
    void RenderTile(size_t slot) override;

    std::vector<std::atomic<size_t>> _tileUsages;
    // Each tile has room for every triangle. Left uninitialised, so what is not used costs no memory.
    std::unique_ptr<int32_t[]> _facesBuffer;
    size_t _facesBufferStride = 0;
};

// The plain way, to measure the other against: every tile of a triangle's box gets it, and every tile is drawn.
class TrianglesVisibilityCheckerOld final : public ITrianglesVisibilityChecker {
public:
    explicit TrianglesVisibilityCheckerOld(int resolution);

private:
    struct TileQueue {
        std::mutex Mutex;
        std::vector<int32_t> Front;
        std::vector<int32_t> Back;
    };

    void Clear() override;
    void AddTriangleToTiles(const Triangle& triangle, bool isFront) override;
    void RenderTile(size_t slot) override;

    std::vector<TileQueue> _tileQueues;
};

} // namespace ember::rendering
