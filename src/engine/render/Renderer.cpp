/*
 * Keeps the RenderSystem's list of enabled renderers up to date and answers what drawing asks of
 * each one: its order, its bounds and its geometry. Skinned renderers build on the answers of
 * MeshRenderer, adding room to the bounds and a matrix for each bone.
 */
#include "engine/render/Renderer.h"

#include "base/JsonValue.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <iterator>

namespace ember::inline engine {

bool Renderer::SharedMaterial::ReadContent(const JsonValue& json) {
    value = json.IsNull() ? nullptr : Material::Load(json.AsString());
    return true;
}

void Renderer::OnEnable() {
    Rendering()._renderers.push_back(this);
}

int Renderer::SortingOrder() const {
    if (!_orderOf)
        return _sortingOrder;
    const Handle<Renderer> taken = _orderOf->GetComponent<Renderer>();
    // The comparison with `this` keeps a renderer told to take its own object's order from calling
    // itself without end.
    return taken && taken.Get() != this ? taken->SortingOrder() : _sortingOrder;
}

// From the end, where the short-lived (shots, effects) are, and so soon found.
void Renderer::OnDisable() {
    std::vector<Renderer*>& renderers = Rendering()._renderers;
    // A reverse iterator's base lies one element further on, hence the step: for B in A, B, C,
    // `found.base()` is C and `next(found).base()` is B.
    if (const auto found = std::ranges::find(renderers.rbegin(), renderers.rend(), this); found != renderers.rend())
        renderers.erase(std::next(found).base());
}

bool MeshRenderer::LiesOutsideView(const Mat4& viewProjection) const {
    return GetMesh() && engine::LiesOutsideView(viewProjection * Owner().LocalToWorld(), GetMesh()->GetBounds());
}

Bounds MeshRenderer::WorldBounds() const {
    return (GetMesh() ? GetMesh()->GetBounds() : Bounds()).Transformed(Owner().LocalToWorld());
}

Geometry MeshRenderer::GeometryFor(const Camera&) {
    return {GetMesh(), Owner().LocalToWorld()};
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Bounds atRest = MeshRenderer::WorldBounds();
    // The whole diagonal is used each way from the centre: a size of (2, 3, 6) gives a reach of 7.
    const float reach = glm::length(atRest.size);
    return Bounds::FromCorners(atRest.center - reach, atRest.center + reach);
}

Geometry SkinnedMeshRenderer::GeometryFor(const Camera& camera) {
    Geometry geometry = MeshRenderer::GeometryFor(camera);
    if (!geometry.mesh || geometry.mesh->Data().boneWeights.empty())
        return geometry;
    const std::vector<Mat4>& bindPoses = geometry.mesh->Data().bindPoses;
    // Each matrix starts as the object's own, which is what a missing bone leaves in place.
    _pose.assign(bindPoses.size(), geometry.objectToWorld);
    for (size_t i = 0; i < std::min(_bones.size(), _pose.size()); ++i) {
        if (_bones[i])
            _pose[i] = _bones[i]->LocalToWorld() * bindPoses[i];
    }
    geometry.bones = _pose;
    return geometry;
}

} // namespace ember::inline engine
