/*
 * Answers questions of plane geometry about points, boxes, rays and segments, and adjusts bounds,
 * frustum planes and grid positions. The rectangle test tries one edge after another through
 * CrossSection, which handles horizontal and vertical edges alike by swapping the roles of x and
 * y. The functions keep no state, and those that may find no crossing return an empty optional.
 */
#include "foundation/GeometryUtils.h"

#include <algorithm>
#include <glm/common.hpp>

namespace ember::inline foundation {
namespace {

// Where a segment crosses the line on which the coordinate `across` equals `level`, if that is between the limits.
std::optional<Vec2> CrossSection(Vec2 start, Vec2 end, int across, float level, float from, float to) {
    // Equal coordinates mean that the segment runs parallel to the line, and would make the
    // division below one by zero. An end that just touches the line counts as a crossing.
    if (start[across] == end[across] || std::min(start[across], end[across]) > level ||
        std::max(start[across], end[across]) < level)
        return std::nullopt;
    const int along = 1 - across;
    Vec2 point(level);
    // From (0, 0) to (4, 2) with `across` 1 and `level` 1, x becomes 0 + 4 * 1 / 2 = 2. The other
    // coordinate is exactly `level`, free of rounding.
    point[along] = start[along] + (end[along] - start[along]) * (level - start[across]) / (end[across] - start[across]);
    if (point[along] < from || point[along] > to)
        return std::nullopt;
    return point;
}

} // namespace

float MathUtils::DistanceToBounds(Vec2 point, Vec2 boundsMin, Vec2 boundsMax) {
    // Clamping the point to the box gives the nearest point of the box, so a point inside gives 0.
    // For (5, 3) and a box from (0, 0) to (2, 2) the result is 9 + 1 = 10.
    return SquaredLength(glm::max(boundsMin, glm::min(point, boundsMax)) - point);
}

float MathUtils::GetNearestPointWeightOnRay(Vec2 p, Vec2 origin, Vec2 normalizedDirection) {
    // The dot product is a length only if the direction has length 1. Points behind the origin are
    // clamped to 0, which makes the origin their nearest point.
    return Clamp(glm::dot(p - origin, normalizedDirection), 0.f, std::numeric_limits<float>::max());
}

Vec2 MathUtils::GetNearestPointOnRay(Vec2 p, Vec2 origin, Vec2 normalizedDirection) {
    return origin + normalizedDirection * GetNearestPointWeightOnRay(p, origin, normalizedDirection);
}

namespace GeometryUtils {

std::optional<Vec2> RayToHorSectionIntersection(Vec2 rayStart, Vec2 rayEnd, float secY, float secLeft, float secRight) {
    return CrossSection(rayStart, rayEnd, 1, secY, secLeft, secRight);
}

std::optional<Vec2> RayToVertSectionIntersection(Vec2 rayStart, Vec2 rayEnd, float secX, float secBottom,
                                                 float secTop) {
    return CrossSection(rayStart, rayEnd, 0, secX, secBottom, secTop);
}

// A segment that lies wholly inside touches no edge and gives nothing. One from (1, -1) to (1, 3)
// through a rectangle from (0, 0) to (2, 2) gives (1, 2), as the top is tried before the bottom.
std::optional<Vec2> RayToRectIntersection(Vec2 rayStart, Vec2 rayEnd, const Rect& rect) {
    const Vec2 min = rect.Min(), max = rect.Max();
    for (const float y : {max.y, min.y})
        if (const auto point = RayToHorSectionIntersection(rayStart, rayEnd, y, min.x, max.x))
            return point;
    for (const float x : {min.x, max.x})
        if (const auto point = RayToVertSectionIntersection(rayStart, rayEnd, x, min.y, max.y))
            return point;
    return std::nullopt;
}

} // namespace GeometryUtils

std::optional<Vec2> LineUtil::IntersectLineSegments2D(Vec2 p1start, Vec2 p1end, Vec2 p2start, Vec2 p2end) {
    constexpr float Tolerance = 1e-5f;
    const Vec2 r = p1end - p1start, s = p2end - p2start, q = p2start - p1start;

    if (const float cross = CrossProduct2D(r, s); !Approximately(cross, 0, Tolerance)) {
        // `t` and `u` are the fractions along the first and second segment at which their lines
        // meet, and both must lie from 0 to 1. For (0, 0)-(2, 2) and (0, 2)-(2, 0), `cross` is -8
        // and both are 0.5, which gives (1, 1).
        const float t = CrossProduct2D(q, s) / cross, u = CrossProduct2D(q, r) / cross;
        return t >= 0 && t <= 1 && u >= 0 && u <= 1 ? std::optional(p1start + t * r) : std::nullopt;
    }
    // The first segment is a single point here, and must be handled before the divisions by its
    // squared length. The distance is squared, hence the squared tolerance.
    if (r == Vec2(0)) {
        const bool touches = MathUtils::DistanceToSegment(p1start, p2start, p2end) <= Tolerance * Tolerance;
        return touches ? std::optional(p1start) : std::nullopt;
    }
    // Parallel segments on separate lines cannot meet.
    if (!Approximately(CrossProduct2D(q, r), 0, Tolerance))
        return std::nullopt;

    // Places both ends of the second segment as fractions of the first, then cuts that range to 0
    // to 1. For (0, 0)-(4, 0) and (6, 0)-(2, 0) they are 1.5 and 0.5, the overlap is 0.5 to 1, and
    // its middle is (3, 0).
    const float first = glm::dot(q, r) / SquaredLength(r), second = first + glm::dot(s, r) / SquaredLength(r);
    const float from = std::max(std::min(first, second), 0.f), to = std::min(std::max(first, second), 1.f);
    return from <= to ? std::optional(p1start + (from + to) / 2 * r) : std::nullopt;
}

Bounds BoundsUtils::TransformBounds(const Bounds& bounds, const Mat4& matrix) {
    return {TransformPoint(matrix, bounds.center), TransformVector(matrix, bounds.size)};
}

void BoundsUtils::AddPaddingToFrustum(std::span<Plane, 6> frustumPlanes, Vec2 padding) {
    // The last two turns are left at zero, so the near and far planes keep their direction.
    const Vec3 turns[6] = {{0, padding.x, 0}, {0, -padding.x, 0}, {padding.y, 0, 0}, {-padding.y, 0, 0}};
    for (size_t i = 0; i < frustumPlanes.size(); ++i)
        frustumPlanes[i].normal = Normalized(FromEuler(turns[i]) * frustumPlanes[i].normal);
}

// `cellSize` must not be zero. With cells of 2, a coordinate of 5 is 2.5 cells and snaps to 4,
// while 7 is 3.5 cells and snaps to 8.
Vec3 VectorUtils::Snap(Vec3 vector, float cellSize) {
    const Vec3 cells = vector / cellSize;
    return Vec3(RoundHalfToEven(cells.x), RoundHalfToEven(cells.y), RoundHalfToEven(cells.z)) * cellSize;
}

} // namespace ember::inline foundation
