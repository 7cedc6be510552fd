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

bool LiesOutsideView(const Mat4& toClip, const Bounds& box) {
    // A hair larger, since the vertex stage takes its points to clip space by another product of matrices.
    const Vec3 extents = box.Extents() * 1.001f + 1e-4f;
    // Bit 2a: below -w in axis a; bit 2a+1: above w. A side that every corner lies beyond keeps all of the box out.
    unsigned outsideAll = 0b111111;
    for (int corner = 0; corner < 8 && outsideAll != 0; ++corner) {
        const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vec4 point = toClip * Vec4(box.center + extents * sign, 1);
        unsigned outside = 0;
        for (int axis = 0; axis < 3; ++axis)
            outside |= (point[axis] < -point.w ? 1u : 0u) << (2 * axis) | (point[axis] > point.w ? 2u : 0u)
                                                                              << (2 * axis);
        outsideAll &= outside;
    }
    return outsideAll != 0;
}

} // namespace ember::inline engine
