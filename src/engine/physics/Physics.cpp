#include "engine/physics/Physics.h"

#include "engine/Engine.h"

#include <algorithm>

namespace ember::inline engine::Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0, maxDistance, layers);
}

// The nearest hit, and of equally near ones the first collider, as `SphereCastAll` sorts them; with no list, since the
// camera asks this every frame of a drag.
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Engine::Service<Colliders>().enabled) {
        if (!layers.Contains(collider->Owner().GetLayer()))
            continue;
        const std::optional<float> distance = collider->Cast(ray, radius);
        if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
            nearest = RaycastHit{collider, ray.PointAt(*distance), *distance};
    }
    return nearest;
}

std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    std::vector<RaycastHit> hits;
    for (Collider* collider : Engine::Service<Colliders>().enabled) {
        if (!layers.Contains(collider->Owner().GetLayer()))
            continue;
        if (const std::optional<float> distance = collider->Cast(ray, radius); distance && *distance <= maxDistance)
            hits.push_back({collider, ray.PointAt(*distance), *distance});
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

} // namespace ember::inline engine::Physics
