/*
 * Builds one flat mesh from a navigation graph: a strip of quads for each link between outdoor
 * nodes, and a patch for each outdoor node. Street and Junction only work out outlines, AddFace
 * turns them into triangles, and Draw collects everything and gives it to a new renderer.
 */
#include "city/view/TroddenPaths.h"

#include "city/simulation/NavGraphData.h"
#include "engine/model/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace ember::city {
namespace {

// Lamps light vertices, so a long street needs some along its way.
constexpr float StepLength = 1.5f;
constexpr int JunctionSides = 7;

// All faces have one colour and look straight up, so those that overlap cannot be seen to fight.
void AddFace(MeshData& mesh, const Shapes::Face& face, Color color) {
    // Taken before the corners are added, so the indices count from this face's own first vertex.
    // The triangles fan out from it: four corners give 0, 1, 2 and 0, 2, 3.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (uint32_t i = 0; i < face.size(); ++i) {
        mesh.positions.emplace_back(face[i].x, 0, face[i].z);
        mesh.normals.push_back(Axis::Up);
        mesh.colors.push_back(color);
        if (i >= 2)
            mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
    }
}

Shapes::Faces Street(Vec3 from, Vec3 to, float width, float roughness) {
    const Vec3 along(to.x - from.x, 0, to.z - from.z);
    const float length = glm::length(along);
    // Rounded up, so no step is longer than StepLength: a length of 4 gives 3 steps. Two nodes in
    // one place give 0 steps, so `edge` never runs and nothing is divided by zero.
    const int steps = SaturatingCast(std::ceil(length / StepLength));
    const auto edge = [&](int step, float side) {
        const Vec3 middle = from + along * (static_cast<float>(step) / static_cast<float>(steps));
        // The noise depends on the place, so neighbouring quads get the same corners where they
        // meet. Each side has its own first argument and wavers separately.
        const float waver = Shapes::Noise(side > 0 ? 1 : 2, {middle.x, middle.z}) * roughness;
        return middle + Vec3(along.z, 0, -along.x) / length * (side * width / 2 * (1 + waver));
    };
    Shapes::Faces faces;
    for (int step = 0; step < steps; ++step)
        faces.push_back({edge(step, -1), edge(step + 1, -1), edge(step + 1, 1), edge(step, 1)});
    return faces;
}

Shapes::Face Junction(Vec3 centre, float radius) {
    Shapes::Face face;
    for (int side = 0; side < JunctionSides; ++side)
        face.push_back(centre +
                       AngleAxis(360.f * static_cast<float>(side) / JunctionSides, Axis::Up) * Axis::Forward * radius);
    return face;
}

} // namespace

void TroddenPaths::Draw(const NavGraphData& graph) {
    MeshData mesh;
    for (const NavGraphLinkData& link : graph.Links()) {
        const NavGraphNodeData& a = At(graph.Nodes(), link.NodeA);
        const NavGraphNodeData& b = At(graph.Nodes(), link.NodeB);
        if (a.Indoor() || b.Indoor())
            continue;
        for (const Shapes::Face& face : Street(a.Position, b.Position, _width, _roughness))
            AddFace(mesh, face, _color);
    }
    for (const NavGraphNodeData& node : graph.Nodes()) {
        // Fills the gaps where streets meet at an angle. With a width of 1.1 and a roughness of
        // 0.3, the radius is 0.715.
        if (!node.Indoor())
            AddFace(mesh, Junction(node.Position, _width * (1 + _roughness) / 2), _color);
    }

    const Handle<MeshRenderer> renderer = Owner().AddComponent<MeshRenderer>();
    renderer->SetSortingOrder(_sortingOrder);
    renderer->SetMesh(std::make_shared<Mesh>("TroddenPaths", std::move(mesh)));
    renderer->SetMaterial(Material::Load("Materials/Lit"));
}

} // namespace ember::city
