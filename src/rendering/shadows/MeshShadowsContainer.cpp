/*
 * Keeps all shadow meshes in one pool of vertices and one of indices, with tables that lead from a
 * mesh name to its range and from a caster's id and placement to its entry. The tables hold
 * positions in the vectors, which stay valid as these grow. Baking only appends to the pools; a
 * drawable mesh is made from its range when a caster first asks for it, and is then shared.
 */
#include "rendering/shadows/MeshShadowsContainer.h"

#include "base/Error.h"
#include "engine/render/Mesh.h"

#include <span>
#include <unordered_set>

namespace ember::rendering {
namespace {

constexpr size_t MaxVertices = 65536;

// With a Vec3 of 12 bytes, 8 vertices and 36 indices take 96 + 72 = 168 bytes.
int64_t DataSize(size_t vertices, size_t indices) {
    return static_cast<int64_t>(vertices * sizeof(Vec3) + indices * sizeof(uint16_t));
}

} // namespace

void MeshShadowsContainer::AddShadowMesh(const std::string& key, const MeshData& mesh) {
    // Checked before anything is stored, so a refused mesh leaves the container as it was.
    if (mesh.positions.size() > MaxVertices)
        throw OutOfRangeError("The shadow {} has {} vertices.", key, mesh.positions.size());
    // Starts at the first vertex, so that the origin is not drawn into the bounds of a mesh that
    // lies away from it.
    Bounds bounds{mesh.positions.empty() ? Vec3(0) : mesh.positions.front(), Vec3(0)};
    for (const Vec3& position : mesh.positions)
        bounds.Encapsulate(position);

    // Names the entry that is pushed next, so it must come before the push.
    if (!key.empty())
        _shadowMeshMapping[key] = _shadowMeshInfos.size();
    // The ranges start at the present ends of the pools, so they are noted before the data is
    // appended. A replaced mesh keeps its data there, but its key no longer leads to it.
    _shadowMeshInfos.push_back(
        {_meshVertices.size(), mesh.positions.size(), _meshIndices.size(), mesh.indices.size(), bounds, nullptr});
    _meshVertices.insert(_meshVertices.end(), mesh.positions.begin(), mesh.positions.end());
    _meshIndices.insert(_meshIndices.end(), mesh.indices.begin(), mesh.indices.end());
}

void MeshShadowsContainer::AddShadowCaster(ShadowCasterInfo caster) {
    // A caster without a key is stored and counted, but GetShadows can't find it.
    if (!caster.Key.empty())
        _shadowCasterMapping[caster.Key][caster.TransformKey] = _shadowCasterInfos.size();
    _shadowCasterInfos.push_back(std::move(caster));
}

// The pointer holds only until the next AddShadowMesh, which may move the entries.
const MeshShadowsContainer::ShadowMeshInfo* MeshShadowsContainer::FindShadowMesh(const std::string& key) const {
    const auto found = _shadowMeshMapping.find(key);
    return found != _shadowMeshMapping.end() ? &_shadowMeshInfos[found->second] : nullptr;
}

std::optional<MeshShadowsContainer::Found>
MeshShadowsContainer::GetShadows(const std::string& key, const MeshShadowCaster::TransformKey& transformKey) {
    const auto placements = _shadowCasterMapping.find(key);
    if (placements == _shadowCasterMapping.end() || !placements->second.contains(transformKey))
        return std::nullopt;
    const ShadowCasterInfo& caster = _shadowCasterInfos[placements->second.at(transformKey)];
    // An entry without drawable meshes is still a find, with null in their place.
    return Found{caster.Settings,
                 {CreateMesh(caster.PlaneShadowKey), CreateMesh(caster.VolumeShadowKey), caster.PlaneShadowWorldBounds,
                  caster.VolumeShadowWorldBounds}};
}

std::shared_ptr<const Mesh> MeshShadowsContainer::CreateMesh(const std::string& key) {
    const auto found = _shadowMeshMapping.find(key);
    if (found == _shadowMeshMapping.end())
        return nullptr;
    ShadowMeshInfo& info = _shadowMeshInfos[found->second];
    // A mesh without indices stays null, so nothing is submitted for it.
    if (!info.Mesh && info.IndicesCount > 0) {
        const auto vertices = std::span(_meshVertices).subspan(info.VerticesStart, info.VerticesCount);
        const auto indices = std::span(_meshIndices).subspan(info.IndicesStart, info.IndicesCount);
        const auto mesh = std::make_shared<Mesh>(key, MeshData{.positions = {vertices.begin(), vertices.end()},
                                                               .indices = {indices.begin(), indices.end()}});
        mesh->SetBounds(info.LocalBounds);
        info.Mesh = mesh;
    }
    return info.Mesh;
}

int64_t MeshShadowsContainer::GetRawDataSize() const {
    return DataSize(_meshVertices.size(), _meshIndices.size());
}

MeshShadowsContainer::DetailedStat MeshShadowsContainer::GetDetailedStat() const {
    std::unordered_set<std::string> seen;
    const auto count = [&](const std::string& key, KindStat& stat) {
        if (key.empty())
            return;
        // Three casters that name one plane mesh give one mesh and two repeats, and its bytes are
        // counted once.
        if (!seen.insert(key).second) {
            ++stat.Repeats;
        } else if (const ShadowMeshInfo* mesh = FindShadowMesh(key)) {
            ++stat.Meshes;
            stat.Bytes += DataSize(mesh->VerticesCount, mesh->IndicesCount);
        }
    };
    DetailedStat stat;
    for (const ShadowCasterInfo& caster : _shadowCasterInfos) {
        count(caster.PlaneShadowKey, stat.Plane);
        count(caster.VolumeShadowKey, stat.Volume);
    }
    return stat;
}

} // namespace ember::rendering
