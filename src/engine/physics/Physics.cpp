#include "engine/physics/Physics.h"

#include "engine/Engine.h"

#include <algorithm>

namespace ember::inline engine::Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0, maxDistance, layers);
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    const std::vector<RaycastHit> hits = SphereCastAll(ray, radius, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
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
