#pragma once

#include "engine/jobs/Job.h"
#include "rendering/shadows/WeldedMesh.h"

// The work behind a moving caster's shadow. Nothing here touches the scene, so it can run on any thread.
namespace ember::rendering {

// A mesh with the neighbours of every edge. All casters of one mesh share it.
struct ShadowTopology {
    static constexpr int32_t NoTriangle = -1;

    struct Edge {
        uint32_t VertexA;
        uint32_t VertexB;
        int32_t TriangleA; // The one whose winding runs from A to B.
        int32_t TriangleB;
    };

    explicit ShadowTopology(const MeshData& source);

    WeldedMesh Welded;
    std::vector<Edge> Edges;
};

// One caster's inputs and outputs, sized once. The main thread leaves them alone while the job runs.
struct ShadowBuffers {
    // Room in the output for each index of the mesh. Only a mesh of loose triangles needs more, and is cut short.
    static constexpr size_t VerticesPerIndex = 4;

    ShadowBuffers(std::shared_ptr<const ShadowTopology> topology, size_t boneCount);

    // Skins the mesh if it has bones, and sweeps its outline along the light.
    void Run();

    std::shared_ptr<const ShadowTopology> Topology;
    std::vector<Mat4> BoneTransforms; // From the bind pose to the world.
    Vec3 LightDirection;
    float Extrusion = 0;
    std::optional<Plane> Floor; // In the vertices' space. The outline is swept down to it, and not by Extrusion.

    std::vector<Vec3> VerticesBuffer; // Three to a triangle.
    Bounds MeshBounds;

private:
    void SoftwareSkinningJob();
    void TrianglesVisibilityJob(const std::vector<Vec3>& vertices);
    void BuildTrianglesJob(const std::vector<Vec3>& vertices);

    std::vector<Vec3> _skinnedVertices;
    std::vector<uint8_t> _trianglesVisibility;

public:
    // Last, so that it is waited for before the rest goes.
    Job Work;
};

} // namespace ember::rendering
