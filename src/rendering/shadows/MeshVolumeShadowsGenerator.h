#pragma once

#include "engine/render/Mesh.h"

namespace ember::rendering {

class ITrianglesVisibilityChecker;

// Sweeps the outline of a mesh's lit faces along the light down to a level plane. Everything is in the mesh's own
// space.
namespace MeshVolumeShadowsGenerator {

// The side of the squares in which a checker looks at a mesh, in world units.
constexpr float ClusterSize = 20;

struct Lighting {
    Vec3 Light;                     // The way that it travels, or where it stands if it is not directional.
    bool IsDirectionalLight = true; // Only decides which faces are lit: they are swept along Light in any case.
    bool CullBackFaces = false;
    ITrianglesVisibilityChecker* VisibilityChecker = nullptr; // With one, faces that the light cannot see are left out.
    Vec3 WorldScale{1};                                       // For the checker.
};

struct Shape {
    Mat4 Transform{1};      // To the world, which tells which way is up.
    float Extrusion = 0;    // How far below the mesh's origin the plane lies.
    bool UseGroups = false; // Each group of joined faces gets an outline of its own.
    bool GenerateCap = false;
};

// Of the faces towards the light, and of those away from it.
template <class T>
struct Sides {
    std::vector<T> Front;
    std::vector<T> Back;
};

using Edge = std::array<Vec3, 2>;
using Triangle = std::array<Vec3, 3>;
using Contour = std::vector<Vec3>;

// Positions and indices only. All of these throw for an index that names no vertex.
MeshData Generate(const MeshData& sourceMesh, const Lighting& lighting, const Shape& shape);
// The faces that Generate would cap, laid flat on the plane.
MeshData GenerateFlat(const MeshData& sourceMesh, const Lighting& lighting, const Shape& shape);

// For looking into a shadow that has gone wrong.
Sides<Edge> GenerateEdges(const MeshData& sourceMesh, const Lighting& lighting);
// The outlines as closed loops. A back loop that touches a front one is left out.
Sides<Contour> GenerateContours(const MeshData& sourceMesh, Lighting lighting);
// Needs a checker.
std::vector<Triangle> GenerateVisibleTriangles(const MeshData& sourceMesh, const Lighting& lighting);

} // namespace MeshVolumeShadowsGenerator
} // namespace ember::rendering
