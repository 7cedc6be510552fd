/*
 * Builds the track's mesh once, at the start. Each strip gets one quad per step, its corners
 * placed on the path in world space and then brought into this object's space. Quads share no
 * corners, so strips keep their own tint and a Cover below 1 leaves gaps, as between sleepers.
 */
#include "globalmap/RailwayLine.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace ember::globalmap {

void RailwayLine::OnStart() {
    MeshData mesh;
    const auto addCorner = [&](const Strip& strip, float step, float side) {
        // With 100 steps, step 25 and a Cover of 0.4, the quad runs from 0.25 to 0.254 of the
        // path.
        const float along = step / static_cast<float>(_steps);
        // The side is -1 or 1: an Offset.x of 0.5 and a Width of 0.2 give edges at 0.4 and 0.6.
        const Vec3 across(strip.Offset.x + side * strip.Width / 2, strip.Offset.y, 0);
        mesh.positions.push_back(
            Owner().InverseTransformPoint(_path->PositionAt(along, PathUnits::Normalized) +
                                          _path->OrientationAt(along, PathUnits::Normalized) * across));
        mesh.normals.push_back(Axis::Up);
        mesh.colors.push_back(strip.Tint);
    };
    for (const Strip& strip : _strips) {
        for (int step = 0; step < _steps; ++step) {
            const auto first = static_cast<uint32_t>(mesh.positions.size());
            const auto start = static_cast<float>(step);
            addCorner(strip, start, -1);
            addCorner(strip, start + strip.Cover, -1);
            addCorner(strip, start + strip.Cover, 1);
            addCorner(strip, start, 1);
            // Two triangles share the diagonal: for first = 4 they are 4, 5, 6 and 4, 6, 7.
            mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }

    const Handle<MeshRenderer> renderer = Owner().AddComponent<MeshRenderer>();
    renderer->SetMesh(std::make_shared<Mesh>("RailwayLine", std::move(mesh)));
    renderer->SetMaterial(Material::Load("Materials/Lit"));
}

} // namespace ember::globalmap
