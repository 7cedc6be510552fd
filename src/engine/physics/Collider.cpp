/*
 * Solves casts of a ray or ball against box, sphere, capsule and plane, and ball overlaps for the
 * two round shapes. A cast ball is treated as a ray against a shape grown by the ball's radius.
 * Box and capsule first turn the ray into their own axes, while sphere and plane work in the
 * world. Enabled colliders sit in the engine's shared list, which the casts and the physics step
 * walk.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

// Where origin + t * direction first comes within `radius` of the zero point, from outside.
std::optional<float> FirstWithin(Vec3 origin, Vec3 direction, float radius) {
    // Solves a t² + 2b t + c = 0 for the squared distance. From (0, 0, -5) along +z with radius 1,
    // b is -5 and the discriminant 1, so t is 4.
    const float a = SquaredLength(direction), b = glm::dot(origin, direction);
    const float discriminant = b * b - a * (SquaredLength(origin) - radius * radius);
    // A zero direction must go before the division; the capsule passes one for a ray along its
    // axis. The negated test also turns NaN away.
    if (!(a > 0 && discriminant >= 0))
        return std::nullopt;
    // The smaller root is the way in. It is negative when the origin is inside or already past.
    const float t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0 ? std::optional(t) : std::nullopt;
}

// The ray as seen from `center` of the object, turned but not scaled.
Ray ToShapeSpace(const SceneObject& object, Vec3 center, const Ray& ray) {
    // Turning keeps lengths, so a distance found here also holds along the world ray. Callers
    // apply the scale to their own sizes.
    const Quat unturn = Inverse(object.Rotation());
    return {unturn * (ray.origin - object.TransformPoint(center)), unturn * ray.direction};
}

} // namespace

void Collider::OnEnable() {
    Engine::Service<Physics::Colliders>().enabled.push_back(this);
}

void Collider::OnDisable() {
    // The list holds plain pointers, so a disabled collider must leave it.
    std::erase(Engine::Service<Physics::Colliders>().enabled, this);
}

void BoxCollider::SetBox(const Bounds& local) {
    _center = local.center;
    _size = local.size;
}

std::optional<float> BoxCollider::Cast(const Ray& ray, float radius) const {
    const Ray local = ToShapeSpace(Owner(), _center, ray);
    // Half sizes; abs keeps them positive under a mirrored scale. Size 1, scale 2 and radius 0.5
    // give 1.5.
    const Vec3 extents = glm::abs(_size * Owner().WorldScale()) / 2.f + radius;
    float enter = -Unlimited, leave = Unlimited;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of sides, the ray is between them all the way or not at all, and
        // dividing by zero is avoided.
        if (local.direction[axis] == 0) {
            if (std::abs(local.origin[axis]) > extents[axis])
                return std::nullopt;
            continue;
        }
        const float a = (-extents[axis] - local.origin[axis]) / local.direction[axis];
        const float b = (extents[axis] - local.origin[axis]) / local.direction[axis];
        // The direction's sign decides which side comes first. The ray is inside the box from the
        // last entry to the first exit.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<float> SphereCollider::Cast(const Ray& ray, float radius) const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    // The largest axis keeps it a ball under uneven scale: radius 0.5 with scale (1, 2, 1) gives
    // 1.
    return FirstWithin(ray.origin - Owner().TransformPoint(_center), ray.direction,
                       _radius * std::max({scale.x, scale.y, scale.z}) + radius);
}

bool SphereCollider::Overlaps(Vec3 center, float radius) const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float reach = _radius * std::max({scale.x, scale.y, scale.z}) + radius;
    // Strict, so shapes that only touch do not overlap.
    return SquaredLength(center - Owner().TransformPoint(_center)) < reach * reach;
}

Bounds SphereCollider::WorldBounds() const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    return {Owner().TransformPoint(_center), Vec3(2 * _radius * std::max({scale.x, scale.y, scale.z}))};
}

bool CapsuleCollider::Overlaps(Vec3 center, float radius) const {
    const Vec3 local = Inverse(Owner().Rotation()) * (center - Owner().TransformPoint(_center));
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float ownRadius = _radius * std::max(scale.x, scale.z);
    // Half the line between the cap centres: height 2 and radius 0.5 give 0.5. A height below two
    // radii gives zero, and so a ball.
    const float half = std::max(_height * scale.y / 2 - ownRadius, 0.f);
    const float reach = ownRadius + radius;
    // Measures from the nearest point on that line.
    return SquaredLength(local - Axis::Up * Clamp(local.y, -half, half)) < reach * reach;
}

std::optional<float> CapsuleCollider::Cast(const Ray& ray, float radius) const {
    const Ray local = ToShapeSpace(Owner(), _center, ray);
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float ownRadius = _radius * std::max(scale.x, scale.z);
    const float half = std::max(_height * scale.y / 2 - ownRadius, 0.f);
    const float reach = ownRadius + radius;
    // Without this, a ray starting in the straight part could hit a cap from within.
    if (glm::distance(local.origin, Axis::Up * Clamp(local.origin.y, -half, half)) < reach)
        return std::nullopt;

    // Seen from above, the straight part is a circle. The direction is not renormalised, so t
    // still counts along the full ray.
    const Vec3 flat(1, 0, 1);
    std::optional<float> nearest = FirstWithin(local.origin * flat, local.direction * flat, reach);
    // Past the ends only the caps can be hit.
    if (nearest && std::abs(local.PointAt(*nearest).y) > half)
        nearest.reset();
    for (const float end : {-half, half}) {
        if (const auto cap = FirstWithin(local.origin - Axis::Up * end, local.direction, reach))
            nearest = std::min(*cap, nearest.value_or(Unlimited));
    }
    return nearest;
}

Bounds CapsuleCollider::WorldBounds() const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float ownRadius = _radius * std::max(scale.x, scale.z);
    // The box of the turned middle line, grown by the radius, holds the whole capsule.
    const Vec3 half = Owner().Rotation() * (Axis::Up * std::max(_height * scale.y / 2 - ownRadius, 0.f));
    const Vec3 center = Owner().TransformPoint(_center);
    return Bounds::FromCorners(center - glm::abs(half) - ownRadius, center + glm::abs(half) + ownRadius);
}

std::optional<float> PlaneCollider::Cast(const Ray& ray, float radius) const {
    const Vec3 up = Owner().Up();
    // A ball touches the plane when its centre reaches this raised copy, and one starting below
    // that gets no hit.
    const Plane plane = Plane::Through(Owner().TransformPoint(_center) + up * radius, up);
    return plane.SignedDistance(ray.origin) >= 0 ? plane.Raycast(ray) : std::nullopt;
}

Bounds PlaneCollider::WorldBounds() const {
    constexpr float Endless = 1e9f;
    const Vec3 up = glm::abs(Owner().Up());
    return {Owner().TransformPoint(_center), (Vec3(1) - up) * Endless};
}

} // namespace ember::inline engine
