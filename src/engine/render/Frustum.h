#pragma once

#include "engine/Math.h"

#include <array>
#include <optional>

namespace ember::inline engine {

// The space that a camera sees.
struct Frustum {
    // Left, right, bottom, top, near, far, with normals pointing in.
    std::array<Plane, 6> planes;

    static Frustum Of(const Mat4& viewProjection);
    // Errs towards true near the edges.
    bool Intersects(const Bounds& bounds) const;
};

// Whether a box lies wholly outside one side of the view that `toClip` takes its space to the clip space of: a box
// turned against the view's axes can lie off the picture while the box round it in those axes does not.
bool LiesOutsideView(const Mat4& toClip, const Bounds& box);

// The pixels of a target of `size`, y up, that a box can cover when `toClip` takes its space to the target's clip
// space, one more on each side for rounding: all of them for a box that reaches behind the eye, and nothing for one
// wholly behind it or beside the target.
std::optional<Rect> PixelsCovered(const Bounds& box, const Mat4& toClip, Vec2 size);

} // namespace ember::inline engine
