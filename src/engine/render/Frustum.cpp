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

std::optional<Rect> PixelsCovered(const Bounds& box, const Mat4& toClip, Vec2 size) {
    Vec2 low(Unlimited);
    Vec2 high(-Unlimited);
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point = glm::mix(box.Min(), box.Max(), Vec3(corner & 1, corner >> 1 & 1, corner >> 2));
        const Vec4 clip = toClip * Vec4(point, 1);
        if (!(clip.w > 1e-4f)) {
            ++behind;
            continue;
        }
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    if (behind == 8)
        return std::nullopt;
    // Some of it lies behind the eye, where the view's sides meet: it may cover anything in front.
    if (behind > 0)
        return Rect::FromCorners(Vec2(0), size);
    low = glm::max(glm::floor(low) - 1.f, Vec2(0));
    high = glm::min(glm::ceil(high) + 1.f, size);
    if (!(low.x < high.x && low.y < high.y))
        return std::nullopt;
    return Rect::FromCorners(low, high);
}

} // namespace ember::inline engine
