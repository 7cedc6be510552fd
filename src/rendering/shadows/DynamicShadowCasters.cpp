/*
 * Makes shadow volumes for moving meshes and hands them to the shadows manager. Initialize chooses
 * the material and creates buffers over a topology shared by casters of the same mesh. ComputeMesh
 * then writes the light, the floor and any bone transforms into the buffers and starts a job;
 * FillMeshData copies the finished vertices into a mesh, which RenderShadow submits. ComputeMesh
 * uses the buffers unchecked, so they must exist before it is called. The rigid caster works in
 * its object's space, the skinned one in the world's.
 */
#include "rendering/shadows/DynamicShadowCasters.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsMaterials.h"
#include "rendering/shadows/ShadowJobs.h"

#include <numeric>

namespace ember::rendering {
namespace {

using MeshShadowsMaterials::GetVolumeShadowMaterial;
using MeshShadowsMaterials::ShadowCasterType;

constexpr size_t MaxShadowVertices = 65535;

class Topologies {
public:
    std::shared_ptr<const ShadowTopology> Of(const std::shared_ptr<const Mesh>& mesh) {
        // Entries are keyed by address but don't keep their mesh alive. Dead ones must go before
        // the lookup, or a new mesh at a reused address could be given the old one's topology.
        std::erase_if(_entries, [](const auto& entry) { return entry.second.Source.expired(); });
        Entry& entry = _entries[mesh.get()];
        if (entry.Revision != mesh->Revision())
            entry = {mesh, mesh->Revision(), std::make_shared<ShadowTopology>(mesh->Data())};
        return entry.Topology;
    }

private:
    struct Entry {
        std::weak_ptr<const Mesh> Source;
        uint64_t Revision = 0;
        std::shared_ptr<const ShadowTopology> Topology;
    };

    std::unordered_map<const Mesh*, Entry> _entries;
};

bool IsSamePlacement(const Mat4& a, const Mat4& b) {
    for (int column = 0; column < 4; ++column) {
        // The squared length is compared, so a column may drift by less than 0.00001. The negated
        // test makes a NaN count as a move.
        if (const Vec4 difference = a[column] - b[column]; !(glm::dot(difference, difference) < 1e-10f))
            return false;
    }
    return true;
}

} // namespace

void BaseDynamicMeshShadowCaster::Rebuild() {
    // Set even if no buffers come of it, so a caster that found no mesh is not tried again on
    // enabling; it needs a call of Rebuild.
    _initialized = true;
    MeshShadowsManager::DisposeShadowBuffer(_buffers);
    Initialize();
}

void BaseDynamicMeshShadowCaster::OnEnable() {
    // Registration comes first because building may disable the caster, and disabling unregisters
    // it.
    MeshShadowsManager::RegisterSkinnedMeshShadowCaster(*this);
    if (!_initialized)
        Rebuild();
}

void BaseDynamicMeshShadowCaster::OnDisable() {
    // The buffers are kept, so enabling the caster again needs no rebuild.
    MeshShadowsManager::UnregisterSkinnedMeshShadowCaster(*this);
}

void BaseDynamicMeshShadowCaster::OnDestroy() {
    MeshShadowsManager::DisposeShadowBuffer(_buffers);
}

void BaseDynamicMeshShadowCaster::CreateBuffers(const std::shared_ptr<const Mesh>& mesh, size_t boneCount) {
    if (!mesh->Data().IsConsistent())
        return Log::Error("Mesh {} is not readable", mesh->Name());
    // The limit applies to the volume, which has several vertices for each index of the mesh.
    if (ShadowBuffers::VerticesPerIndex * mesh->Data().indices.size() > MaxShadowVertices) {
        Log::Error("{} has too many triangles for volume shadows", Owner().Name());
        return SetEnabled(false);
    }
    _buffers = std::make_shared<ShadowBuffers>(Engine::Service<Topologies>().Of(mesh), boneCount);
}

Job* BaseDynamicMeshShadowCaster::Schedule(Vec3 lightDirection) {
    _buffers->LightDirection = lightDirection;
    _buffers->Extrusion = _extrusion;
    // The job holds a plain pointer, which doesn't keep the buffers alive: they must outlast it.
    // Its inputs are written before it is scheduled.
    _buffers->Work.Schedule([buffers = _buffers.get()] { buffers->Run(); });
    return &_buffers->Work;
}

void BaseDynamicMeshShadowCaster::FillMeshData() {
    if (!_buffers)
        return;
    if (!_shadowMesh)
        _shadowMesh = std::make_shared<Mesh>(Owner().Name() + "_DynamicVolumeShadow");
    const std::vector<Vec3>& vertices = _buffers->VerticesBuffer;
    MeshData& data = _shadowMesh->Edit();
    // Reserving the buffer's capacity, not its present size, spares reallocations when a later
    // volume has more vertices.
    data.positions.reserve(vertices.capacity());
    data.indices.reserve(vertices.capacity());
    data.positions = vertices;
    data.indices.resize(vertices.size());
    // The volume's triangles share no vertices, so the indices simply count up: 0, 1, 2 and so on.
    std::iota(data.indices.begin(), data.indices.end(), 0);
    _shadowMesh->SetBounds(_buffers->MeshBounds);
}

void BaseDynamicMeshShadowCaster::Submit(const Mat4& objectToWorld, Layer layer) const {
    if (_shadowMesh && _shadowMaterial)
        MeshShadowsManager::SubmitVolume({_shadowMesh, _shadowMaterial, objectToWorld, layer});
}

void DynamicMeshShadowCaster::Initialize() {
    // New buffers hold no volume yet. Forgetting the placement makes the next ComputeMesh start a
    // job even if the object has not moved.
    _previousWorldToLocalMatrix.reset();
    const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->GetMesh())
        return;
    _shadowMaterial = GetVolumeShadowMaterial(ShadowCasterType::Auto, Owner().GetLayer());
    CreateBuffers(renderer->GetMesh(), 0);
}

Job* DynamicMeshShadowCaster::ComputeMesh(Vec3 lightDirection) {
    const Mat4 worldToLocal = Owner().WorldToLocal();
    if (_previousWorldToLocalMatrix && IsSamePlacement(worldToLocal, *_previousWorldToLocalMatrix) &&
        Approximately(_extrusion, _previousExtrusion))
        return nullptr;
    _previousWorldToLocalMatrix = worldToLocal;
    _previousExtrusion = _extrusion;
    // A point's height in the world is the second row of its way there.
    const Mat4& toWorld = Owner().LocalToWorld();
    // The floor is expressed in the object's space. At height 5 with scale 2 and the floor at 1,
    // the plane is 2y + 4, which is 0 at y = -2, the local point whose world height is 1.
    _buffers->Floor = _sweepToFloor ? std::optional<Plane>({{toWorld[0][1], toWorld[1][1], toWorld[2][1]},
                                                            toWorld[3][1] - MeshShadowsManager::Floor()})
                                    : std::nullopt;
    // The light is turned into the object's space as well, since the vertices stay there until
    // RenderShadow submits them with the object's transform.
    return Schedule(TransformVector(worldToLocal, lightDirection));
}

void DynamicMeshShadowCaster::RenderShadow() const {
    // A zero scale flattens the object and leaves its transform without an inverse, so there is no
    // usable local space.
    if (const Vec3 scale = Owner().WorldScale(); scale.x != 0 && scale.y != 0 && scale.z != 0)
        Submit(Owner().LocalToWorld(), Owner().GetLayer());
}

void SkinnedMeshShadowCaster::ResetMaterial() {
    _shadowMaterial = GetVolumeShadowMaterial(_drawMixedShadow ? ShadowCasterType::Mixed : ShadowCasterType::Auto,
                                              Owner().GetLayer());
}

void SkinnedMeshShadowCaster::Initialize() {
    const Handle<SkinnedMeshRenderer> renderer = GetComponent<SkinnedMeshRenderer>();
    if (!renderer || !renderer->GetMesh())
        return;
    _bones = renderer->Bones();
    _bindPoses = renderer->GetMesh()->Data().bindPoses;
    // ReadBonesData pairs bones and bind poses by index. Returning here leaves a newly made caster
    // without buffers, and so not ready.
    if (_bones.size() != _bindPoses.size())
        return Log::Error("{} has {} bones for {} bind poses", Owner().Name(), _bones.size(), _bindPoses.size());
    // With no bones the whole mesh follows the object, as it does for a bone that is missing.
    if (_bones.empty()) {
        // The added bone is a null handle, so ReadBonesData takes the object's transform and the
        // added bind pose is not read.
        _bones.resize(1);
        _bindPoses.resize(1);
    }
    ResetMaterial();
    CreateBuffers(renderer->GetMesh(), _bones.size());
}

Job* SkinnedMeshShadowCaster::ComputeMesh(Vec3 lightDirection) {
    ReadBonesData();
    // The plane is 0 at the given height. With the lowest bone at 0.5, an extrusion of 6 and the
    // floor at -2, projecting gives max(-5.5, -2) = -2.
    const auto floor = [](float height) { return std::optional<Plane>({Axis::Up, -height}); };
    // Under the feet, or the scene's floor where that lies higher: no ground lies lower than the floor.
    _buffers->Floor = _projectOnPlane ? floor(std::max(LowestBoneHeight() - _extrusion, MeshShadowsManager::Floor()))
                      : _sweepToFloor ? floor(MeshShadowsManager::Floor())
                                      : std::nullopt;
    return Schedule(lightDirection);
}

void SkinnedMeshShadowCaster::ReadBonesData() {
    // Read from right to left: the bind pose takes a vertex from the mesh into the bone's space,
    // and the bone takes it into the world.
    for (size_t i = 0; i < _bones.size(); ++i)
        _buffers->BoneTransforms[i] = _bones[i] ? _bones[i]->LocalToWorld() * _bindPoses[i] : Owner().LocalToWorld();
}

float SkinnedMeshShadowCaster::LowestBoneHeight() const {
    std::optional<float> lowest;
    for (const Handle<SceneObject>& bone : _bones) {
        if (bone)
            lowest = std::min(lowest.value_or(Unlimited), bone->Position().y);
    }
    // Without a single valid bone, the object's own height stands in.
    return lowest.value_or(Owner().Position().y);
}

void SkinnedMeshShadowCaster::RenderShadow() const {
    // The bones have already carried the vertices into the world, so the transform is the
    // identity. The object's layer only goes into the choice of material.
    Submit(Mat4(1), Layer::Default);
}

} // namespace ember::rendering
