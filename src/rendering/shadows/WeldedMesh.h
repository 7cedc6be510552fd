#pragma once

#include "engine/render/Mesh.h"

#include <unordered_map>

namespace ember::rendering {

// Both directions of an edge give the same key.
inline uint64_t GetEdgeKey(uint32_t a, uint32_t b) {
    return uint64_t{std::min(a, b)} << 32 | std::max(a, b);
}

inline uint64_t GetDirectedEdgeKey(uint32_t from, uint32_t to) {
    return uint64_t{from} << 32 | to;
}

// Whether light that travels along `light` falls on the triangle's front.
inline bool FacesLight(Vec3 a, Vec3 b, Vec3 c, Vec3 light) {
    return glm::dot(glm::cross(b - a, c - a), light) < 0;
}

// Adds the positions and triangles of `more`.
void AppendGeometry(MeshData& mesh, const MeshData& more);

// Triangles that share their corners, so that edges can be matched. Vertices are numbered in order of first use.
class WeldedMesh {
public:
    WeldedMesh() = default;
    // Throws for an index that names no vertex. Vertices that follow different bones stay apart, as they will move
    // apart.
    explicit WeldedMesh(const MeshData& source);

    // The number of the vertex that is exactly there, which is added if it is new.
    uint32_t AddVertex(Vec3 position, const BoneWeight* weight = nullptr);
    size_t TriangleCount() const { return Indices.size() / 3; }

    std::vector<Vec3> Vertices;
    std::vector<BoneWeight> BoneWeights; // Empty unless the source has them.
    std::vector<uint32_t> Indices;

private:
    using Key = std::array<uint32_t, 4>;
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, uint32_t, KeyHash> _verticesMapping;
};

} // namespace ember::rendering
