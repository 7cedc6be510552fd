/*
 * Builds a mesh whose corners are shared by position, so that triangles meeting at an edge name
 * the same two vertices. The constructor passes each corner through AddVertex, whose map gives
 * either the number of an equal vertex or the next free one. Corners a, b, c, a, c, d thus become
 * four vertices with the indices 0, 1, 2, 0, 2, 3.
 */
#include "rendering/shadows/WeldedMesh.h"

#include "base/Checked.h"

#include <bit>

namespace ember::rendering {

void AppendGeometry(MeshData& mesh, const MeshData& more) {
    // Indices go first, while the size of `positions` is still the offset: with 4 positions there,
    // index 2 becomes 6. `more` must not be `mesh` itself, which grows during the loop.
    for (const uint32_t index : more.indices)
        mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()) + index);
    mesh.positions.insert(mesh.positions.end(), more.positions.begin(), more.positions.end());
}

WeldedMesh::WeldedMesh(const MeshData& source) {
    // Drops an unfinished last triangle: 8 indices give 6.
    const size_t count = source.indices.size() / 3 * 3;
    Indices.reserve(count);
    _verticesMapping.reserve(count / 3);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = source.indices[i];
        Indices.push_back(AddVertex(At(source.positions, index),
                                    source.boneWeights.empty() ? nullptr : &At(source.boneWeights, index)));
    }
}

uint32_t WeldedMesh::AddVertex(Vec3 position, const BoneWeight* weight) {
    // Adding zero makes -0 into +0.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value + 0.f); };
    // Only the bones are in the key, not their weights: of two corners alike in place and bones,
    // the first one's weights stay.
    const Key key{bits(position.x), bits(position.y), bits(position.z),
                  weight ? std::bit_cast<uint32_t>(weight->bones) : 0};
    const auto [entry, isNew] = _verticesMapping.try_emplace(key, static_cast<uint32_t>(Vertices.size()));
    if (isNew) {
        Vertices.push_back(position);
        // BoneWeights matches Vertices by number only if all calls on one mesh pass a weight or
        // none does.
        if (weight)
            BoneWeights.push_back(*weight);
    }
    return entry->second;
}

size_t WeldedMesh::KeyHash::operator()(const Key& key) const {
    uint64_t hash = 0;
    for (const uint32_t word : key)
        hash = (hash ^ word) * 0x9e3779b97f4a7c15;
    // Brings the high bits, where the multiplication mixes best, down into the low ones.
    return hash ^ hash >> 32;
}

} // namespace ember::rendering
