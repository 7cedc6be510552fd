#pragma once

#include "engine/physics/Collider.h"

namespace ember::inline engine {

struct RaycastHit {
    Handle<Collider> collider;
    // Where the ray, or the centre of the cast ball, has come to.
    Vec3 point;
    float distance = 0;
};

namespace Physics {

// The engine's list of enabled colliders.
struct Colliders {
    std::vector<Collider*> enabled;
};

// The nearest hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Unlimited,
                                  LayerMask layers = LayerMask::Everything());
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Unlimited,
                                     LayerMask layers = LayerMask::Everything());
// Every hit, nearest first.
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Unlimited,
                                      LayerMask layers = LayerMask::Everything());

} // namespace Physics
} // namespace ember::inline engine
