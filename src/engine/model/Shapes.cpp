/*
 * Builds the basic solids and ground pieces as lists of flat polygons. Most shapes stack rings of
 * points from bottom to top and let Walls or Solid join them; outlines that may be concave go
 * through Triangulate. Corners run so that NormalOf points outwards, which depends on rings being
 * clockwise from above. Hash supplies repeatable randomness, so a seed gives the same shape again.
 */
#include "engine/model/Shapes.h"

#include "base/Error.h"

#include <algorithm>
#include <cmath>

namespace ember::inline engine::Shapes {
namespace {

// Points round the y axis, clockwise as seen from above.
using Ring = std::vector<Vec3>;

// Drops repeated neighbouring corners, so a quad with one edge shrunk to a point becomes a
// triangle, and a cap shrunk to a point vanishes. Walls and Solid rely on this for tips.
void Add(Faces& faces, Face face) {
    face.erase(std::unique(face.begin(), face.end()), face.end());
    if (face.size() > 1 && face.front() == face.back())
        face.pop_back();
    if (face.size() >= 3)
        faces.push_back(std::move(face));
}

Face Reversed(Face face) {
    std::reverse(face.begin(), face.end());
    return face;
}

// The rings must have equal counts, as corner i of one is joined to corner i of the next.
Faces Walls(const std::vector<Ring>& rings) {
    Faces faces;
    for (std::size_t level = 1; level < rings.size(); ++level) {
        const Ring& lower = rings[level - 1];
        const Ring& upper = rings[level];
        for (std::size_t i = 0; i < lower.size(); ++i) {
            const std::size_t next = (i + 1) % lower.size();
            Add(faces, {lower[i], lower[next], upper[next], upper[i]});
        }
    }
    return faces;
}

Faces Solid(const std::vector<Ring>& rings) {
    Faces faces = Walls(rings);
    Add(faces, Reversed(rings.front()));
    Add(faces, rings.back());
    return faces;
}

// Half a step round, so that a flat side faces each axis when the count is a multiple of four.
Vec3 Direction(float index, int sides) {
    // With four sides the corners stand at 45, 135, 225 and 315 degrees.
    const float angle = 2 * Pi * (index + 0.5f) / static_cast<float>(sides);
    return {std::sin(angle), 0, std::cos(angle)};
}

float SignedHash(std::uint32_t seed, std::uint32_t index) {
    return 2 * Hash(seed, index) - 1;
}

bool TurnsClockwise(Vec3 a, Vec3 b, Vec3 c) {
    return glm::cross(b - a, c - a).y > 0;
}

// Besides turning the right way, the triangle may hold no other point of the ring, not even on an
// edge. Corners are compared by position, so a repeated point does not block its own ear.
bool IsEar(const Ring& ring, Vec3 a, Vec3 b, Vec3 c) {
    return TurnsClockwise(a, b, c) && std::none_of(ring.begin(), ring.end(), [&](Vec3 point) {
               return point != a && point != b && point != c && !TurnsClockwise(b, a, point) &&
                      !TurnsClockwise(c, b, point) && !TurnsClockwise(a, c, point);
           });
}

Faces Triangulate(Ring ring) {
    Faces triangles;
    // Cuts off one ear at a time, so four corners give two triangles. When a whole round finds
    // none, a rest without area is dropped, such as points on one line; otherwise the outline is
    // refused.
    for (std::size_t at = 0, misses = 0; ring.size() >= 3; at %= ring.size()) {
        const Vec3 previous = ring[(at + ring.size() - 1) % ring.size()];
        const Vec3 next = ring[(at + 1) % ring.size()];
        if (IsEar(ring, previous, ring[at], next)) {
            triangles.push_back({previous, ring[at], next});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
        } else if (++at, ++misses > ring.size()) {
            if (triangles.empty() || std::abs(NormalOf(ring).y) > 1e-6f)
                throw InvalidDataError("the outline crosses itself or has no area");
            break;
        }
    }
    return triangles;
}

// Where the grid's lines lie along one axis: close together in the middle, further apart towards both ends.
std::vector<float> GridLines(float size, float centerCell, float edgeCell) {
    std::vector<float> half{0};
    // Steps grow with the square of the distance and the last one may overshoot, so the lines are
    // scaled back to fit. For size 10 and cells of 2, half becomes 0, 2, 4, 6 and shrinks by 5/6
    // to end at 5.
    while (half.back() < size / 2)
        half.push_back(half.back() + glm::mix(centerCell, edgeCell, std::pow(half.back() / (size / 2), 2.f)));
    std::vector<float> lines;
    for (std::size_t i = half.size() - 1; i > 0; --i)
        lines.push_back(-half[i]);
    lines.insert(lines.end(), half.begin(), half.end());
    for (float& line : lines)
        line *= size / 2 / half.back();
    return lines;
}

float DriftHeight(const GroundOptions& options, Vec2 point) {
    constexpr float Ramp = 6;
    const float reach = glm::smoothstep(options.flatRadius, options.flatRadius + Ramp, glm::length(point));
    // The weights keep this between 0 and 1, so the ground stays between 0 and options.height.
    const float drift = 0.5f + 0.35f * Noise(options.seed, point / 7.f) + 0.15f * Noise(options.seed + 1, point / 2.f);
    return options.height * drift * (options.flatRadius > 0 ? reach : 1);
}

} // namespace

// Stands on y = 0. A topScale of (1, 0) closes the top to a ridge and (0, 0) to a tip, where Add
// removes the collapsed faces.
Faces Box(Vec3 size, Vec2 topScale, Vec2 topShift) {
    Ring bottom;
    Ring top;
    for (const Vec2& sign : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)}) {
        const Vec2 corner = sign * Vec2(size.x, size.z) / 2.f;
        const Vec2 above = corner * topScale + topShift;
        bottom.emplace_back(corner.x, 0, corner.y);
        top.emplace_back(above.x, size.y, above.y);
    }
    return Solid({bottom, top});
}

// The profile holds radius and height, and must run from bottom to top for the faces to look
// outwards.
Faces Lathe(std::span<const Vec2> profile, int sides) {
    std::vector<Ring> rings;
    for (const Vec2& point : profile) {
        Ring& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i)
            ring.push_back(Direction(static_cast<float>(i), sides) * point.x + Vec3(0, point.y, 0));
    }
    return Solid(rings);
}

Faces Sphere(float radius, int sides) {
    const int bands = std::max(sides / 2, 3);
    std::vector<Vec2> profile{{0, 0}};
    for (int band = 1; band < bands; ++band) {
        const float angle = Pi * static_cast<float>(band) / static_cast<float>(bands);
        profile.push_back(radius * Vec2(std::sin(angle), 1 - std::cos(angle)));
    }
    // Given as an exact 0, because the sine of a rounded Pi would leave a tiny ring instead of a
    // point.
    profile.emplace_back(0, 2 * radius);
    return Lathe(profile, sides);
}

Faces Dome(float radius, int sides) {
    const int bands = std::max(sides / 4, 2);
    std::vector<Vec2> profile;
    for (int band = 0; band < bands; ++band) {
        const float angle = Pi / 2 * static_cast<float>(band) / static_cast<float>(bands);
        profile.push_back(radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    profile.emplace_back(0, radius);
    return Lathe(profile, sides);
}

Faces Extrude(std::vector<Vec2> outline, float height) {
    Ring bottom;
    for (const Vec2& point : outline)
        bottom.emplace_back(point.x, 0, point.y);
    // Either direction of the outline is accepted; Walls and Triangulate need it clockwise.
    if (NormalOf(bottom).y < 0)
        bottom = Reversed(bottom);
    const auto raised = [height](Ring ring) {
        for (Vec3& point : ring)
            point.y = height;
        return ring;
    };
    Faces faces = Walls({bottom, raised(bottom)});
    for (const Face& triangle : Triangulate(bottom)) {
        faces.push_back(Reversed(triangle));
        faces.push_back(raised(triangle));
    }
    return faces;
}

Faces Rock(Vec3 size, int sides, float roughness, std::uint32_t seed) {
    std::uint32_t draws = 0;
    const auto jolt = [&] { return roughness * SignedHash(seed, draws++); };
    std::vector<Ring> rings;
    for (const Vec2& level : {Vec2(0.5f, 0), Vec2(0.38f, 0.7f)}) {
        Ring& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            const Vec3 outwards = Direction(static_cast<float>(i) + level.y * 0.6f + jolt(), sides);
            const float radius = level.x * (1 + jolt());
            // At level 0 the height jolt multiplies zero, so the base stays flat and Triangulate
            // can work on it.
            ring.push_back(size * (outwards * radius + Vec3(0, level.y * (1 + jolt()), 0)));
        }
    }
    // One point repeated for the tip. The braces matter: they fix the order of the two draws,
    // which parentheses would not.
    rings.emplace_back(sides, size * Vec3{jolt() / 2, 1, jolt() / 2});

    // The jolted quads are no longer flat.
    Faces faces;
    for (const Face& wall : Walls(rings)) {
        for (std::size_t i = 2; i < wall.size(); ++i)
            faces.push_back({wall[0], wall[i - 1], wall[i]});
    }
    for (const Face& triangle : Triangulate(rings.front()))
        faces.push_back(Reversed(triangle));
    return faces;
}

Faces Patch(Vec2 size, int sides, float roughness, std::uint32_t seed) {
    Ring rim;
    for (int i = 0; i < sides; ++i) {
        const float radius = 0.5f * (1 + roughness * SignedHash(seed, i));
        rim.push_back(Direction(static_cast<float>(i), sides) * radius * Vec3(size.x, 0, size.y));
    }
    // The second ring is the centre repeated, so the walls become a flat fan facing up.
    return Walls({rim, Ring(sides, Vec3(0))});
}

Faces Ground(const GroundOptions& options) {
    const std::vector<float> xs = GridLines(options.size.x, options.centerCell, options.edgeCell);
    const std::vector<float> zs = GridLines(options.size.y, options.centerCell, options.edgeCell);
    // Inner points are moved off the grid to hide it. The border stays straight, so that pieces can be laid side by
    // side.
    const auto stray = [](const std::vector<float>& lines, std::size_t at, float amount) {
        const bool inner = at > 0 && at + 1 < lines.size();
        return lines[at] + (inner ? amount * (lines[at + 1] - lines[at - 1]) / 9 : 0);
    };
    const auto point = [&](std::size_t column, std::size_t row) {
        // Depends on the grid point alone, so the cells that share a corner compute the same place
        // for it.
        const auto index = static_cast<std::uint32_t>(2 * (row * xs.size() + column));
        const Vec2 place(stray(xs, column, SignedHash(options.seed, index)),
                         stray(zs, row, SignedHash(options.seed, index + 1)));
        return Vec3(place.x, DriftHeight(options, place), place.y);
    };

    Faces faces;
    for (std::size_t row = 1; row < zs.size(); ++row) {
        for (std::size_t column = 1; column < xs.size(); ++column) {
            Face cell{point(column, row), point(column, row - 1), point(column - 1, row - 1), point(column - 1, row)};
            // Splits along the shorter diagonal. Rotating the corners by one switches the diagonal
            // and keeps the winding.
            if (glm::distance(cell[0], cell[2]) > glm::distance(cell[1], cell[3]))
                std::rotate(cell.begin(), cell.begin() + 1, cell.end());
            faces.push_back({cell[0], cell[1], cell[2]});
            faces.push_back({cell[0], cell[2], cell[3]});
        }
    }
    return faces;
}

// Not normalised: the length is twice the area, so a unit square gives 2. On a concave outline the
// parts that turn the other way subtract, which leaves the sign right for Extrude.
Vec3 NormalOf(const Face& face) {
    Vec3 normal(0);
    for (std::size_t i = 2; i < face.size(); ++i)
        normal += glm::cross(face[i - 1] - face[0], face[i] - face[0]);
    return normal;
}

float Hash(std::uint32_t seed, std::uint32_t index) {
    std::uint32_t bits = (seed + 1) * 0x9E3779B9u + index * 0x85EBCA6Bu;
    bits = (bits ^ (bits >> 16)) * 0x7FEB352Du;
    bits = (bits ^ (bits >> 15)) * 0x846CA68Bu;
    // Keeps 24 bits, which a float holds exactly, so the result reaches 0 but never 1.
    return static_cast<float>((bits ^ (bits >> 16)) >> 8) / static_cast<float>(1 << 24);
}

float Noise(std::uint32_t seed, Vec2 point) {
    // The limit keeps the product with 1009 below within the range of an int.
    const Vec2 cell = glm::floor(glm::clamp(point, -1e6f, 1e6f));
    const Vec2 blend = glm::smoothstep(0.f, 1.f, point - cell);
    // Adding x * 1009 makes the right corners of a cell equal the left ones of the next, so the
    // noise has no seams.
    const auto corner = [&](int x, int y) {
        return SignedHash(seed + static_cast<int>(cell.x) * 1009 + x * 1009, static_cast<int>(cell.y) + y);
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), blend.x), glm::mix(corner(0, 1), corner(1, 1), blend.x),
                    blend.y);
}

} // namespace ember::inline engine::Shapes
