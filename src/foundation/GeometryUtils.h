#pragma once

#include "engine/Math.h"

#include <span>

namespace ember::inline foundation {

// The distances here are all squared.
namespace MathUtils {

float DistanceToBounds(Vec2 point, Vec2 boundsMin, Vec2 boundsMax);

// For Vec2 or Vec3.
template <class Vector>
Vector GetNearestPointOnSegment(Vector p, Vector a, Vector b) {
    return Lerp(a, b, glm::dot(p - a, b - a) / SquaredLength(b - a));
}

template <class Vector>
float DistanceToSegment(Vector p, Vector a, Vector b) {
    return SquaredLength(p - GetNearestPointOnSegment(p, a, b));
}

// How far along the ray the nearest point lies.
float GetNearestPointWeightOnRay(Vec2 p, Vec2 origin, Vec2 normalizedDirection);
Vec2 GetNearestPointOnRay(Vec2 p, Vec2 origin, Vec2 normalizedDirection);

} // namespace MathUtils

// A "ray" here is the segment between its two points. One that runs along an edge does not cross it.
namespace GeometryUtils {

std::optional<Vec2> RayToHorSectionIntersection(Vec2 rayStart, Vec2 rayEnd, float secY, float secLeft, float secRight);
std::optional<Vec2> RayToVertSectionIntersection(Vec2 rayStart, Vec2 rayEnd, float secX, float secBottom, float secTop);
// The first of the top, bottom, left and right edges that is crossed, which need not be the nearest.
std::optional<Vec2> RayToRectIntersection(Vec2 rayStart, Vec2 rayEnd, const Rect& rect);

} // namespace GeometryUtils

namespace LineUtil {

inline bool Approximately(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

inline float CrossProduct2D(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Segments that overlap meet in the middle of the overlap.
std::optional<Vec2> IntersectLineSegments2D(Vec2 p1start, Vec2 p1end, Vec2 p2start, Vec2 p2end);

} // namespace LineUtil

namespace BoundsUtils {

// Turns the size as if it were a direction, so its parts can come out negative. Bounds::Transformed fits a new box.
Bounds TransformBounds(const Bounds& bounds, const Mat4& matrix);
// Of the planes left, right, bottom, top, near and far, turns the sides by padding.x degrees about the world's y axis,
// and the bottom and top by padding.y about its x axis.
void AddPaddingToFrustum(std::span<Plane, 6> frustumPlanes, Vec2 padding);

} // namespace BoundsUtils

namespace VectorUtils {

// A point of the map as a point on the ground.
inline Vec3 ToV3XZ(Vec2 vector) {
    return {vector.x, 0, vector.y};
}

// Halves go to the even cell.
Vec3 Snap(Vec3 vector, float cellSize);

// A copy with the given parts replaced.
inline Vec3 Set(Vec3 vector, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
}

inline Vec3 WithX(Vec3 vector, float x) {
    return {x, vector.y, vector.z};
}

inline Vec3 WithY(Vec3 vector, float y) {
    return {vector.x, y, vector.z};
}

inline Vec3 WithZ(Vec3 vector, float z) {
    return {vector.x, vector.y, z};
}

} // namespace VectorUtils

} // namespace ember::inline foundation
