/*
 * Records where the owner has been and builds a ribbon from it. OnLateUpdate ages the points,
 * drops the expired ones and sets one at the owner's position. GeometryFor then rebuilds the one
 * shared mesh for each camera, since the ribbon's sideways direction depends on the eye.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/FrameTime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace ember::inline engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    if (!GetMaterial())
        SetMaterial(Material::Load("Materials/Particle"));
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    const float seconds = Time().DeltaTime();
    for (Point& point : _points)
        point.age += seconds;
    std::erase_if(_points, [this](const Point& point) { return point.age >= _time; });
    const Vec3 here = Owner().Position();
    if (_points.empty() || glm::distance(_points.back().position, here) >= _minVertexDistance)
        _points.push_back({here, 0});
    else
        _points.back() = {here, 0};
}

Bounds TrailRenderer::WorldBounds() const {
    Vec3 min = Owner().Position();
    Vec3 max = min;
    for (const Point& point : _points) {
        min = glm::min(min, point.position);
        max = glm::max(max, point.position);
    }
    // The ribbon may turn any way towards a camera, so the box grows by half the larger width on
    // every side.
    const float reach = std::max(_startWidth, _endWidth) / 2;
    return Bounds::FromCorners(min - reach, max + reach);
}

Geometry TrailRenderer::GeometryFor(const Camera& camera) {
    if (!_mesh)
        _mesh = std::make_shared<Mesh>("Trail");
    MeshData& data = _mesh->Edit();
    data.Clear();
    const size_t count = _points.size();
    if (count < 2)
        return {_mesh};
    const Vec3 eye = camera.Owner().Position();
    for (size_t i = 0; i < count; ++i) {
        const Point& point = _points[i];
        // Along the ribbon, from the point before to the point after, and across it as the camera sees it.
        const Vec3 along = _points[std::min(i + 1, count - 1)].position - _points[i == 0 ? 0 : i - 1].position;
        Vec3 across = glm::cross(along, eye - point.position);
        const float length = glm::length(across);
        // The cross product vanishes where the neighbouring points coincide or the ribbon runs
        // straight at the eye; the width then drops to zero instead of being divided by it.
        across = length > 1e-6f ? across / length : Vec3(0);
        const float progress = _time > 0 ? std::min(point.age / _time, 1.f) : 1;
        // With the default widths, a point halfway through its life has progress 0.5 and width
        // 0.1, so it reaches 0.05 to either side.
        const float half = glm::mix(_startWidth, _endWidth, progress) / 2;
        const Color color = Lerp(_startColor, _endColor, progress);
        // The particle shader fades from the middle of the width out to its edges.
        for (const float side : {-1.f, 1.f}) {
            data.positions.push_back(point.position + across * (half * side));
            data.colors.push_back(color);
            data.uvs[0].emplace_back(side < 0 ? 0.f : 1.f, 0.5f, 0, 0);
        }
        if (i > 0) {
            // Each point has two vertices, so point 1 starts at vertex 2 and is joined to the pair
            // before it by triangles 0, 1, 3 and 0, 3, 2.
            const auto last = static_cast<uint32_t>(2 * i);
            data.indices.insert(data.indices.end(), {last - 2, last - 1, last + 1, last - 2, last + 1, last});
        }
    }
    return {_mesh};
}

} // namespace ember::inline engine
