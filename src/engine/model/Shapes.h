#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <span>
#include <vector>

// The primitives that models are made of. Each stands on y = 0, centred on the y axis, and all but Ground and Patch
// are closed. Outlines are (x, z) points in either direction.
namespace ember::inline engine::Shapes {

// A flat convex polygon, clockwise as seen from outside.
using Face = std::vector<Vec3>;
using Faces = std::vector<Face>;

// The top is the bottom scaled by topScale and moved by topShift, both (x, z). A zero scale gives a ridge or a point.
Faces Box(Vec3 size, Vec2 topScale = {1, 1}, Vec2 topShift = {0, 0});
// The profile is (radius, y) points, from the bottom up.
Faces Lathe(std::span<const Vec2> profile, int sides);
Faces Sphere(float radius, int sides);
Faces Dome(float radius, int sides);
// Throws when the outline crosses itself or has no area.
Faces Extrude(std::vector<Vec2> outline, float height);
Faces Rock(Vec3 size, int sides, float roughness, std::uint32_t seed);
Faces Patch(Vec2 size, int sides, float roughness, std::uint32_t seed);

struct GroundOptions {
    Vec2 size;
    float centerCell;
    float edgeCell;
    float height;     // Of the highest drifts.
    float flatRadius; // Within it the ground lies at y = 0.
    std::uint32_t seed;
};
Faces Ground(const GroundOptions& options);

// Not normalised; zero for a face with no area.
Vec3 NormalOf(const Face& face);

// A number from 0 to 1 that depends only on the arguments, so a model looks the same at every load.
float Hash(std::uint32_t seed, std::uint32_t index);
// From -1 to 1, changing smoothly over about one unit.
float Noise(std::uint32_t seed, Vec2 point);

} // namespace ember::inline engine::Shapes
