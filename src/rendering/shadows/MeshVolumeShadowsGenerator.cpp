/*
 * Builds shadow volumes, flat shadows and outlines from a mesh and a light. SortedFaces welds the
 * mesh, finds the triangles that the light sees, groups them and sorts each group into lit and
 * turned-over faces. VolumeBuilder then sweeps the silhouette of a face list to the plane, or lays
 * the faces flat on it, and Finish hands over the mesh. The edge and contour functions start from
 * the same sorted faces, while GenerateVisibleTriangles reads the source mesh directly. Faces,
 * sides and loops hold vertex indices of the welded mesh, so they mean nothing without it.
 */
#include "rendering/shadows/MeshVolumeShadowsGenerator.h"

#include "base/Checked.h"
#include "base/Log.h"
#include "rendering/shadows/TrianglesVisibilityChecker.h"
#include "rendering/shadows/WeldedMesh.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace ember::rendering::MeshVolumeShadowsGenerator {
namespace {

using Flags = ITrianglesVisibilityChecker::Flags;
using Face = std::array<uint32_t, 3>;
using Faces = std::vector<Face>;
using Side = std::pair<uint32_t, uint32_t>;
using Loop = std::vector<uint32_t>;

// The sides follow the winding: {4, 7, 9} gives 4-7, 7-9 and 9-4. The silhouette keeps these
// directions, and the winding of a volume's walls depends on them.
std::array<Side, 3> SidesOf(const Face& face) {
    return {{{face[0], face[1]}, {face[1], face[2]}, {face[2], face[0]}}};
}

Face FaceOf(const WeldedMesh& mesh, size_t triangle) {
    return {mesh.Indices[3 * triangle], mesh.Indices[3 * triangle + 1], mesh.Indices[3 * triangle + 2]};
}

// Triangles that are joined by edges which just two of them share. One on a busier edge begins a group of its own.
std::vector<std::vector<size_t>> GroupTriangles(const WeldedMesh& mesh, const Flags& visible) {
    // Only visible triangles are listed, so on an edge with three triangles of which one is
    // hidden, the other two still join. The key must be the same for both directions of an edge,
    // since neighbours with matching winding run along it in opposite ways.
    std::unordered_map<uint64_t, std::vector<size_t>> trianglesOn;
    for (size_t triangle = 0; triangle < visible.size(); ++triangle) {
        for (const auto& [a, b] : SidesOf(FaceOf(mesh, triangle))) {
            if (visible[triangle])
                trianglesOn[GetEdgeKey(a, b)].push_back(triangle);
        }
    }

    std::vector<std::vector<size_t>> groups;
    // The group that holds each triangle, as an index into groups; empty until the triangle has
    // had its turn.
    std::vector<std::optional<size_t>> groupOf(visible.size());
    std::vector<size_t> neighbours;
    for (size_t triangle = 0; triangle < visible.size(); ++triangle) {
        if (!visible[triangle])
            continue;
        neighbours.clear();
        bool manifold = true;
        for (const auto& [a, b] : SidesOf(FaceOf(mesh, triangle))) {
            const size_t before = neighbours.size();
            // The triangle itself is left out, so a side adds nothing at an open border and one
            // neighbour on a shared edge. Two or more make the triangle non-manifold.
            std::ranges::remove_copy(trianglesOn[GetEdgeKey(a, b)], std::back_inserter(neighbours), triangle);
            manifold &= neighbours.size() - before <= 1;
        }

        std::optional<size_t> current;
        // Only neighbours that already have a group count here. A later one, unless it lies on a
        // busy edge, joins this triangle's group in its own turn.
        for (const size_t neighbour : neighbours) {
            const std::optional<size_t> other = groupOf[neighbour];
            if (!manifold || !other || other == current)
                continue;
            if (!current) {
                current = other;
                continue;
            }
            // The triangle bridges two groups, so the second is moved into the first. If triangle
            // 2 meets triangle 0 of group 0 and then triangle 1 of group 1, group 0 ends as 0, 1,
            // 2. The emptied group stays in place, because erasing it would shift the indices in
            // groupOf.
            for (const size_t member : std::exchange(groups[*other], {})) {
                groups[*current].push_back(member);
                groupOf[member] = current;
            }
        }
        if (!current) {
            current = groups.size();
            groups.emplace_back();
        }
        groups[*current].push_back(triangle);
        groupOf[triangle] = current;
    }
    std::erase_if(groups, [](const auto& group) { return group.empty(); });
    return groups;
}

// A mesh's faces, sorted by whether they are lit. Back faces are turned over, so that they too face the light.
struct SortedFaces {
    struct TrianglesGroup {
        Faces FrontFaces;
        Faces BackFaces;
    };

    SortedFaces(const MeshData& sourceMesh, const Lighting& lighting) : Welded(sourceMesh) {
        ITrianglesVisibilityChecker* checker = lighting.VisibilityChecker;
        const Flags visible = checker ? checker->Check(Welded.Vertices, Welded.Indices, glm::abs(lighting.WorldScale),
                                                       lighting.Light, ClusterSize, lighting.CullBackFaces)
                                      : Flags(Welded.TriangleCount(), 1);
        // With a checker, culling is left to it, and an unlit face that it lets through is kept as
        // a back face. Without one, unlit faces are dropped here.
        const bool dropBackFaces = lighting.CullBackFaces && !checker;
        for (const std::vector<size_t>& triangles : GroupTriangles(Welded, visible)) {
            TrianglesGroup& group = Groups.emplace_back();
            for (const size_t triangle : triangles) {
                const auto [a, b, c] = FaceOf(Welded, triangle);
                // For a light that stands somewhere, the ray runs from it to the middle of the
                // triangle: from (0, 10, 0) to (3, 0, 0) it is (3, -10, 0). Each triangle thus
                // gets a direction of its own.
                const Vec3 light = lighting.IsDirectionalLight
                                       ? lighting.Light
                                       : (Point(a) + Point(b) + Point(c)) / 3.f - lighting.Light;
                if (FacesLight(Point(a), Point(b), Point(c), light))
                    group.FrontFaces.push_back({a, b, c});
                else if (!dropBackFaces)
                    group.BackFaces.push_back({b, a, c});
            }
            All.FrontFaces.insert(All.FrontFaces.end(), group.FrontFaces.begin(), group.FrontFaces.end());
            All.BackFaces.insert(All.BackFaces.end(), group.BackFaces.begin(), group.BackFaces.end());
        }
    }

    Vec3 Point(uint32_t vertex) const { return Welded.Vertices[vertex]; }

    WeldedMesh Welded;
    std::vector<TrianglesGroup> Groups;
    // The faces of all groups together, for an outline of the mesh as a whole.
    TrianglesGroup All;
};

// The edges that exactly one of the faces has, in order.
std::vector<Side> GenerateSilhouetteEdges(const Faces& faces) {
    // The first face on an edge sets its direction. Faces {0, 1, 2} and {2, 1, 3} share 1-2, which
    // is counted twice and dropped, and 0-1, 2-0, 1-3 and 3-2 remain. The result is read from the
    // vector, as the map has no fixed order.
    std::unordered_map<uint64_t, int> uses;
    std::vector<Side> edges;
    for (const Face& face : faces) {
        for (const Side& side : SidesOf(face)) {
            if (++uses[GetEdgeKey(side.first, side.second)] == 1)
                edges.push_back(side);
        }
    }
    std::erase_if(edges, [&](const Side& side) { return uses[GetEdgeKey(side.first, side.second)] > 1; });
    return edges;
}

class VolumeBuilder {
public:
    // World up is brought into the mesh's space, so that the plane stays level under a rotated
    // mesh.
    VolumeBuilder(const SortedFaces& source, const Lighting& lighting, const Shape& shape)
        : _source(source),
          _direction(Normalized(lighting.Light)),
          _generateCap(shape.GenerateCap),
          _ground{Normalized(TransformVector(glm::inverse(shape.Transform), Axis::Up)), shape.Extrusion} {}

    // The cap's corners and each edge's four come first, in a fixed order, so a dropped triangle keeps its corners.
    void BuildTriangles(const Faces& faces) {
        if (_generateCap) {
            for (const auto& [a, b, c] : faces) {
                // The corners are added in separate statements because the order in which a call
                // evaluates its arguments is not fixed, and the order of the vertices has to be.
                const uint32_t ia = AddVertex(_source.Point(a));
                const uint32_t ib = AddVertex(_source.Point(b));
                AddTriangle(ia, ib, AddVertex(_source.Point(c)));
            }
        }
        for (const auto& [from, to] : GenerateSilhouetteEdges(faces)) {
            const Vec3 a = _source.Point(from);
            const Vec3 b = _source.Point(to);
            const uint32_t ia = AddVertex(a);
            const uint32_t ib = AddVertex(b);
            const uint32_t ipb = AddVertex(ProjectToPlane(b));
            const uint32_t ipa = AddVertex(ProjectToPlane(a));
            // The wall under an edge is the quad a, its projection, b's projection, b, split from
            // a to b's projection. If the light runs along the plane, the projections equal a and
            // b, both triangles are degenerate and the wall has no faces.
            AddTriangle(ia, ipa, ipb);
            AddTriangle(ia, ipb, ib);
        }
    }

    // A flat shadow keeps only the corners of the triangles that it draws.
    void BuildFlat(const Faces& faces) {
        const auto flat = [this](uint32_t vertex) { return ProjectToPlane(_source.Point(vertex)); };
        for (const auto& [a, b, c] : faces) {
            const Triangle corners{flat(a), flat(b), flat(c)};
            if (!IsDegenerate(corners))
                for (const Vec3& corner : corners)
                    _result.Indices.push_back(AddVertex(corner));
        }
    }

    // Moves the arrays out, so this has to be the last call on a builder.
    MeshData Finish() { return {.positions = std::move(_result.Vertices), .indices = std::move(_result.Indices)}; }

private:
    // Light that runs along the plane never reaches it, and leaves the point where it is.
    Vec3 ProjectToPlane(Vec3 point) const {
        // Moves the point along the light until its distance is 0. With up as normal, extrusion 2
        // and light straight down, the slope is -1; a point at height 3 has distance 5 and ends at
        // -2. A point under the plane is moved back against the light.
        const float slope = glm::dot(_direction, _ground.normal);
        return Approximately(slope, 0) ? point : point - _direction * (_ground.SignedDistance(point) / slope);
    }

    uint32_t AddVertex(Vec3 position) { return _result.AddVertex(position); }

    // Looks only for corners that coincide, within 1e-5 in the mesh's units. A triangle whose
    // corners lie apart on one line is kept.
    static bool IsDegenerate(const Triangle& corners) {
        const auto touch = [](Vec3 a, Vec3 b) { return SquaredLength(a - b) < 1e-5f * 1e-5f; };
        return touch(corners[0], corners[1]) || touch(corners[1], corners[2]) || touch(corners[2], corners[0]);
    }

    void AddTriangle(uint32_t i0, uint32_t i1, uint32_t i2) {
        const std::vector<Vec3>& at = _result.Vertices;
        if (!IsDegenerate({at[i0], at[i1], at[i2]}))
            _result.Indices.insert(_result.Indices.end(), {i0, i1, i2});
    }

    // Held by reference, so the sorted faces must outlive the builder.
    const SortedFaces& _source;
    Vec3 _direction;
    bool _generateCap;
    Plane _ground;
    WeldedMesh _result;
};

// Chains the outline's edges into loops. A chain that crosses itself is split there, and one that stops short is lost.
std::vector<Loop> FindLoops(const Faces& faces) {
    std::vector<Loop> loops;
    std::vector<Side> edges = GenerateSilhouetteEdges(faces);
    while (!edges.empty()) {
        // Edges are followed in either direction and removed once used, so the walk ends. From
        // 0-1, 1-2 and 2-0 it starts at 2, goes through 0 and 1, meets 2 again and yields the loop
        // 2, 0, 1.
        Loop chain{edges.back().first};
        uint32_t cursor = edges.back().second;
        edges.pop_back();
        while (true) {
            if (const auto visited = std::ranges::find(chain, cursor); visited != chain.end()) {
                if (chain.end() - visited >= 3)
                    loops.emplace_back(visited, chain.end());
                // Cuts off the closed part and goes on from the crossing. If the chain 5, 1, 2, 3
                // reaches 1 again, 1, 2, 3 becomes a loop, 5 stays, and 1 is added again when a
                // next edge is found.
                chain.erase(visited, chain.end());
            }
            const auto next = std::ranges::find_if(
                edges, [&](const Side& edge) { return edge.first == cursor || edge.second == cursor; });
            // An empty chain has been used up by its loops. The edge found for it is not erased,
            // so a later walk can still start from it or pass through it.
            if (chain.empty() || next == edges.end())
                break;
            chain.push_back(cursor);
            cursor = next->first == cursor ? next->second : next->first;
            edges.erase(next);
        }
    }
    return loops;
}

// One shared vertex is enough to drop a back loop. Where a closed surface turns from lit to unlit,
// the same edges outline both sides, and the back loop would repeat the front one. Both lists must
// come from the same welded mesh for their indices to compare.
void ExcludeIntersections(const std::vector<Loop>& front, std::vector<Loop>& back) {
    std::unordered_set<uint32_t> taken;
    for (const Loop& loop : front)
        taken.insert(loop.begin(), loop.end());
    std::erase_if(back, [&](const Loop& loop) {
        return std::ranges::any_of(loop, [&](uint32_t vertex) { return taken.contains(vertex); });
    });
}

} // namespace

MeshData Generate(const MeshData& sourceMesh, const Lighting& lighting, const Shape& shape) {
    // Sorted outside the guard below, so an index that names no vertex throws to the caller
    // instead of ending in an empty volume.
    const SortedFaces source(sourceMesh, lighting);
    VolumeBuilder builder(source, lighting, shape);
    // A failure while the faces are built leaves the volume as far as it came.
    Log::Guarded([&] {
        for (const auto& group : shape.UseGroups ? std::span(source.Groups) : std::span(&source.All, 1)) {
            // Front and back faces are built apart, since each list has its own silhouette. With
            // groups and culling both on, back faces are skipped; without groups, those that a
            // checker let through are still built.
            builder.BuildTriangles(group.FrontFaces);
            if (!shape.UseGroups || !lighting.CullBackFaces)
                builder.BuildTriangles(group.BackFaces);
        }
    });
    return builder.Finish();
}

MeshData GenerateFlat(const MeshData& sourceMesh, const Lighting& lighting, const Shape& shape) {
    const SortedFaces source(sourceMesh, lighting);
    VolumeBuilder builder(source, lighting, shape);
    // UseGroups and GenerateCap change nothing here, because each face is laid down by itself and
    // no outline is needed.
    builder.BuildFlat(source.All.FrontFaces);
    builder.BuildFlat(source.All.BackFaces);
    return builder.Finish();
}

Sides<Edge> GenerateEdges(const MeshData& sourceMesh, const Lighting& lighting) {
    const SortedFaces source(sourceMesh, lighting);
    Log::Error("Front Groups: {0}",
               std::ranges::count_if(source.Groups, [](const auto& group) { return !group.FrontFaces.empty(); }));
    // Taken over the whole mesh, so an edge that lit faces of two groups share is missing here,
    // although Generate with UseGroups may sweep it for each group.
    const auto outline = [&](const Faces& faces) {
        std::vector<Edge> edges;
        for (const auto& [a, b] : GenerateSilhouetteEdges(faces))
            edges.push_back({source.Point(a), source.Point(b)});
        return edges;
    };
    return {outline(source.All.FrontFaces), outline(source.All.BackFaces)};
}

Sides<Contour> GenerateContours(const MeshData& sourceMesh, Lighting lighting) {
    // The lighting is a copy, so the caller's stays as it was. With culling and no checker, the
    // back faces would be dropped and Back would always be empty.
    lighting.CullBackFaces = false;
    const SortedFaces source(sourceMesh, lighting);
    const std::vector<Loop> front = FindLoops(source.All.FrontFaces);
    std::vector<Loop> back = FindLoops(source.All.BackFaces);
    ExcludeIntersections(front, back);

    const auto positions = [&](const std::vector<Loop>& loops) {
        std::vector<Contour> contours;
        for (const Loop& loop : loops) {
            Contour& contour = contours.emplace_back();
            for (const uint32_t vertex : loop)
                contour.push_back(source.Point(vertex));
        }
        return contours;
    };
    return {positions(front), positions(back)};
}

std::vector<Triangle> GenerateVisibleTriangles(const MeshData& sourceMesh, const Lighting& lighting) {
    // Checks the source mesh without welding it, so that flag i belongs to the caller's indices 3i
    // to 3i + 2: flag 2 stands for indices 6, 7 and 8. Culling is passed as off, whatever the
    // lighting says.
    const Flags visible = Required(lighting.VisibilityChecker)
                              .Check(sourceMesh.positions, sourceMesh.indices, glm::abs(lighting.WorldScale),
                                     lighting.Light, ClusterSize, false);
    const auto point = [&](size_t index) { return sourceMesh.positions[sourceMesh.indices[index]]; };
    std::vector<Triangle> triangles;
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i])
            triangles.push_back({point(3 * i), point(3 * i + 1), point(3 * i + 2)});
    }
    return triangles;
}

} // namespace ember::rendering::MeshVolumeShadowsGenerator
