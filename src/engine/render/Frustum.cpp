#include "engine/render/Frustum.h"

#include <algorithm>

namespace ember::inline engine {

Frustum Frustum::Of(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        Vec4 equation = rows[3] + rows[i / 2] * (i % 2 == 0 ? 1.f : -1.f);
        equation /= glm::length(Vec3(equation));
        frustum.planes[i] = {Vec3(equation), equation.w};
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::all_of(planes.begin(), planes.end(), [&](const Plane& plane) {
        return plane.SignedDistance(bounds.center) >= -glm::dot(glm::abs(plane.normal), bounds.Extents());
    });
}

} // namespace ember::inline engine
