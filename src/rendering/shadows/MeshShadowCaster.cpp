/*
 * Finds the baked shadow of one object by its id and placement, and submits it for drawing in each
 * frame. A placement is packed into four rounded words that serve the container as a hash key, so
 * the baker and the lookup must both build it through TransformKey. The lookup runs once and fills
 * `_bakedShadows`; after that OnLateUpdate only picks the mesh for the current mode and pairs it
 * with the object's present transform.
 */
#include "rendering/shadows/MeshShadowCaster.h"

#include "base/Log.h"
#include "engine/model/Model.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "rendering/shadows/MeshShadowsContainer.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsMaterials.h"

namespace ember::rendering {
namespace {

using TransformKey = MeshShadowCaster::TransformKey;

// Hundredths, in the low 32 bits: 1.5 gives 150, and -1.5 gives -150, kept as 0xFFFFFF6A. A
// negative number is made unsigned at 32 bits before it is widened, or its sign would fill the
// upper half and spoil the value packed beside it.
uint64_t PackLength(float length) {
    const double hundredths = RoundHalfAwayFromZero<double>(length * 100);
    return hundredths < 0 ? static_cast<uint32_t>(SaturatingCast<int32_t>(hundredths))
                          : SaturatingCast<uint32_t>(hundredths);
}

// Tenths of a degree, from 0 to 3599, so that 16 bits hold one. The remainder is taken after
// rounding: 359.96 becomes 3600 and then 0, the same as no turn.
uint64_t PackAngle(float degrees) {
    return SaturatingCast<uint32_t>(RoundHalfAwayFromZero<double>(degrees * 10)) % 3600;
}

} // namespace

TransformKey TransformKey::Of(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 angles = ToEuler(rotation);
    return {.A = PackLength(position.x) << 32 | PackLength(position.y),
            .B = PackLength(position.z) << 32 | PackLength(scale.z),
            .C = PackAngle(angles.x) << 32 | PackAngle(angles.y) << 16 | PackAngle(angles.z),
            .D = PackLength(scale.x) << 32 | PackLength(scale.y)};
}

TransformKey TransformKey::Of(const SceneObject& object) {
    return Of(object.Position(), object.Rotation(), object.LocalScale());
}

std::string TransformKey::ToString() const {
    return fmt::format("({0:X}, {1:X}, {2:X}, {3:X})", A, B, C, D);
}

size_t TransformKey::Hash::operator()(const TransformKey& key) const {
    uint32_t hash = 0;
    for (const uint64_t word : {key.A, key.B, key.C, key.D})
        hash = hash * 397 ^ static_cast<uint32_t>(word ^ word >> 32);
    return hash;
}

std::shared_ptr<const Mesh> MeshShadowCaster::SourceMesh() const {
    if (_settings.OriginalMeshOverride)
        return _settings.OriginalMeshOverride->Nodes().front().mesh;
    const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    return renderer ? renderer->GetMesh() : nullptr;
}

void MeshShadowCaster::FollowObject() {
    _useWorldBoundsCulling = false;
    _useOwnLayer = true;
}

void MeshShadowCaster::ForceInitialize() {
    // The flag is set before the lookup, so one that finds nothing is not repeated, and OnStart
    // does nothing after an earlier call.
    if (!std::exchange(_initialized, true))
        GetShadowMeshes();
}

void MeshShadowCaster::OnCreated() {
    _transformOnCreate = TransformKey::Of(Owner());
}

// The object may have been put in its place after it was created, so either placement may be the baked one.
void MeshShadowCaster::GetShadowMeshes() {
    const TransformKey transformOnInit = TransformKey::Of(Owner());
    MeshShadowsContainer* container = MeshShadowsManager::Container();
    for (const TransformKey& key : {_transformOnCreate, transformOnInit}) {
        if (auto found = container ? container->GetShadows(_id, key) : std::nullopt) {
            // The found settings replace the caster's own as a whole, so its mesh override is
            // carried over first.
            found->Settings.OriginalMeshOverride = _settings.OriginalMeshOverride;
            _settings = found->Settings;
            _bakedShadows = std::move(found->Shadows);
            return;
        }
    }
    if (!_id.empty()) {
        Log::Warning("Can't find baked shadows for id {0} [{1} and {2}] (object: {3})", _id,
                     _transformOnCreate.ToString(), transformOnInit.ToString(), Owner().Path());
    }
}

void MeshShadowCaster::OnLateUpdate() {
    using namespace MeshShadowsMaterials;
    if (_bakedShadows.IsEmpty() || !Rendering().IsDrawing())
        return;

    const Layer layer = Owner().GetLayer();
    const MeshShadowsMode mode = MeshShadowsManager::Mode();
    const auto submit = [&](const auto& mesh, const Bounds& bounds, const auto& material) {
        if (mesh && material) {
            // The baked bounds hold only for the place of baking, so they are left out once the
            // shadow follows its object.
            SubmittedMesh shadow{mesh, material, Owner().LocalToWorld(), _useOwnLayer ? layer : Layer::Default,
                                 _useWorldBoundsCulling ? std::optional(bounds) : std::nullopt};
            if (mode == MeshShadowsMode::VolumeShadows)
                MeshShadowsManager::SubmitVolume(shadow);
            else
                Rendering().Submit(shadow);
        }
    };
    if (mode == MeshShadowsMode::VolumeShadows) {
        const auto type = _settings.ForceUseDefaultLayer ? ShadowCasterType::Outdoor : ShadowCasterType::Auto;
        submit(_bakedShadows.VolumeShadowMesh, _bakedShadows.VolumeWorldBounds, GetVolumeShadowMaterial(type, layer));
    } else if (mode == MeshShadowsMode::PlaneShadows) {
        submit(_bakedShadows.PlaneShadowMesh, _bakedShadows.PlaneWorldBounds, GetPlaneShadowMaterial());
    }
}

} // namespace ember::rendering
