#pragma once

#include "engine/Math.h"

#include <array>

namespace ember::inline engine {

// The space that a camera sees.
struct Frustum {
    // Left, right, bottom, top, near, far, with normals pointing in.
    std::array<Plane, 6> planes;

    static Frustum Of(const Mat4& viewProjection);
    // Errs towards true near the edges.
    bool Intersects(const Bounds& bounds) const;
};

} // namespace ember::inline engine
