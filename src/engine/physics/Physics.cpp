#include "engine/physics/Physics.h"

#include "engine/Engine.h"

namespace ember::inline engine::Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0, maxDistance, layers);
}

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

} // namespace ember::inline engine::Physics
