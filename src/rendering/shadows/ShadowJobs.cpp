/*
 * Turns a mesh and a light direction into the side walls of a shadow volume. The topology is
 * worked out once: it pairs the triangles on both sides of an edge. A run then skins the vertices
 * if there are bones, flags the triangles that face the light, and sweeps each edge between a lit
 * and an unlit side into a quad. Each step reads what the one before it wrote, so their order is
 * fixed.
 */
#include "rendering/shadows/ShadowJobs.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ember::rendering {

ShadowTopology::ShadowTopology(const MeshData& source) : Welded(source) {
    // Solids that touch give an edge four faces or more, which pair off in twos.
    std::unordered_map<uint64_t, std::vector<size_t>> edgesAlong;
    const auto isOpen = [this](size_t edge) { return Edges[edge].TriangleB == NoTriangle; };
    for (size_t i = 0; i < Welded.Indices.size(); ++i) {
        const uint32_t a = Welded.Indices[i];
        const uint32_t b = Welded.Indices[i % 3 == 2 ? i - 2 : i + 1];
        const auto triangle = static_cast<int32_t>(i / 3);
        // Neighbours with the same winding run along a shared edge in opposite directions, so the
        // match is sought under the reversed key. With triangles 0 1 2 and 2 1 3, the second
        // starts with 2 to 1, finds the open edge 1 to 2 and becomes its TriangleB.
        const std::vector<size_t>& opposite = edgesAlong[GetDirectedEdgeKey(b, a)];
        if (const auto open = std::ranges::find_if(opposite, isOpen); open != opposite.end()) {
            Edges[*open].TriangleB = triangle;
        } else {
            edgesAlong[GetDirectedEdgeKey(a, b)].push_back(Edges.size());
            Edges.push_back({a, b, triangle, NoTriangle});
        }
    }

    // A face left over beside a pair makes a fin, whose outline is anybody's guess: the edge casts nothing.
    for (Edge& edge : Edges) {
        const std::vector<size_t>& opposite = edgesAlong[GetDirectedEdgeKey(edge.VertexB, edge.VertexA)];
        if (edge.TriangleA != NoTriangle && edge.TriangleB == NoTriangle && !opposite.empty()) {
            Edge& pair = Edges[opposite.front()];
            // With no triangle on either side both sides count as unlit, so BuildTrianglesJob
            // skips the two edges.
            edge.TriangleA = pair.TriangleA = pair.TriangleB = NoTriangle;
        }
    }
}

ShadowBuffers::ShadowBuffers(std::shared_ptr<const ShadowTopology> topology, size_t boneCount)
    : Topology(std::move(topology)),
      BoneTransforms(boneCount),
      _skinnedVertices(boneCount > 0 ? Topology->Welded.Vertices.size() : 0),
      _trianglesVisibility(Topology->Welded.TriangleCount()) {
    // A closed mesh has one edge for two indices and six vertices to a quad, so at most three
    // vertices an index. A lone triangle could ask for 18 but has room for 12, which is two quads.
    VerticesBuffer.reserve(VerticesPerIndex * Topology->Welded.Indices.size());
}

void ShadowBuffers::Run() {
    const bool skinned = !BoneTransforms.empty();
    if (skinned)
        SoftwareSkinningJob();
    const std::vector<Vec3>& vertices = skinned ? _skinnedVertices : Topology->Welded.Vertices;
    TrianglesVisibilityJob(vertices);
    BuildTrianglesJob(vertices);
}

void ShadowBuffers::SoftwareSkinningJob() {
    const WeldedMesh& mesh = Topology->Welded;
    for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
        const BoneWeight weight = mesh.BoneWeights.empty() ? BoneWeight{} : mesh.BoneWeights[i];
        Vec3 position(0);
        for (int k = 0; k < 4; ++k) {
            if (weight.weights[k] > 0)
                position += weight.weights[k] * TransformPoint(BoneTransforms[weight.bones[k]], mesh.Vertices[i]);
        }
        _skinnedVertices[i] = position;
    }
}

void ShadowBuffers::TrianglesVisibilityJob(const std::vector<Vec3>& vertices) {
    const uint32_t* corners = Topology->Welded.Indices.data();
    for (uint8_t& lit : _trianglesVisibility) {
        lit = FacesLight(vertices[corners[0]], vertices[corners[1]], vertices[corners[2]], LightDirection);
        corners += 3;
    }
}

void ShadowBuffers::BuildTrianglesJob(const std::vector<Vec3>& vertices) {
    // Moving by d along the light changes the height over the floor by d times the slope. With a
    // slope of -0.5 the weight is 2, so a point 3 above the floor travels 6 and lands on it. A
    // light parallel to the floor gets weight 0, and the points stay where they are.
    const float slope = Floor ? glm::dot(Floor->normal, LightDirection) : 0;
    const float extrusionWeight = slope != 0 ? -1 / slope : 0;
    const auto swept = [&](Vec3 point) {
        return point + LightDirection * (Floor ? Floor->SignedDistance(point) * extrusionWeight : Extrusion);
    };
    const auto isLit = [this](int32_t triangle) { return triangle >= 0 && _trianglesVisibility[triangle]; };
    const size_t limit = VerticesPerIndex * Topology->Welded.Indices.size();

    VerticesBuffer.clear();
    Vec3 min(std::numeric_limits<float>::max());
    Vec3 max = -min;
    for (const ShadowTopology::Edge& edge : Topology->Edges) {
        // A border edge has NoTriangle as TriangleB, which counts as unlit, so it casts when its
        // one triangle is lit.
        const bool forward = isLit(edge.TriangleA);
        if (forward == isLit(edge.TriangleB))
            continue;
        // Taken in the direction of the lit triangle, so that all quads wind the same way.
        const Vec3 p = vertices[forward ? edge.VertexA : edge.VertexB];
        const Vec3 q = vertices[forward ? edge.VertexB : edge.VertexA];
        const Vec3 farP = swept(p);
        const Vec3 farQ = swept(q);
        const std::array quad{p, farP, q, farQ, q, farP};
        if (VerticesBuffer.size() + quad.size() > limit)
            break;
        VerticesBuffer.insert(VerticesBuffer.end(), quad.begin(), quad.end());
        min = glm::min(min, glm::min(glm::min(p, q), glm::min(farP, farQ)));
        max = glm::max(max, glm::max(glm::max(p, q), glm::max(farP, farQ)));
    }
    // Without a quad, min and max still hold their inverted starting values.
    MeshBounds = VerticesBuffer.empty() ? Bounds{} : Bounds::FromCorners(min, max);
}

} // namespace ember::rendering
