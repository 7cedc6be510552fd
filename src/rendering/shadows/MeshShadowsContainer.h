#pragma once

#include "rendering/shadows/MeshShadowCaster.h"

#include <unordered_map>

namespace ember::inline engine {
struct MeshData;
}

namespace ember::rendering {

// A scene's baked shadow meshes, and which caster shows which. Its manager owns it. Content says only which kinds it
// holds: the baker fills it while the game runs.
class MeshShadowsContainer {
public:
    struct ShadowMeshInfo {
        size_t VerticesStart;
        size_t VerticesCount;
        size_t IndicesStart;
        size_t IndicesCount;
        Bounds LocalBounds;
        std::shared_ptr<const engine::Mesh> Mesh; // Made when first asked for.
    };

    // One placement of a caster. Several may name the same meshes.
    struct ShadowCasterInfo {
        MeshShadowCaster::Settings Settings;
        MeshShadowCaster::TransformKey TransformKey;
        Bounds PlaneShadowWorldBounds;
        Bounds VolumeShadowWorldBounds;
        std::string PlaneShadowKey;
        std::string VolumeShadowKey;
        std::string Key; // The caster's id.
    };

    struct Found {
        MeshShadowCaster::Settings Settings;
        MeshShadowCaster::BakedShadows Shadows;
    };

    struct KindStat {
        int Meshes = 0;
        int64_t Bytes = 0;
        int Repeats = 0;
    };

    struct DetailedStat {
        KindStat Plane;
        KindStat Volume;
    };

    bool SupportPlaneShadows() const { return _supportPlaneShadows; }
    void SetSupportPlaneShadows(bool support) { _supportPlaneShadows = support; }
    bool SupportVolumeShadows() const { return _supportVolumeShadows; }
    void SetSupportVolumeShadows(bool support) { _supportVolumeShadows = support; }

    // A later entry replaces an earlier one of the same keys. Throws for more vertices than 16 bits can number.
    void AddShadowMesh(const std::string& key, const MeshData& mesh);
    void AddShadowCaster(ShadowCasterInfo caster);

    const ShadowMeshInfo* FindShadowMesh(const std::string& key) const;
    std::optional<Found> GetShadows(const std::string& key, const MeshShadowCaster::TransformKey& transformKey);

    size_t GetShadowMeshCount() const { return _shadowMeshInfos.size(); }
    size_t GetShadowCasterCount() const { return _shadowCasterInfos.size(); }
    int64_t GetRawDataSize() const;
    DetailedStat GetDetailedStat() const;

private:
    using Placements = std::unordered_map<MeshShadowCaster::TransformKey, size_t, MeshShadowCaster::TransformKey::Hash>;

    std::shared_ptr<const Mesh> CreateMesh(const std::string& key);

    bool _supportPlaneShadows = true;
    bool _supportVolumeShadows = true;
    DESCRIBE(MeshShadowsContainer, void, _supportPlaneShadows, _supportVolumeShadows);

    std::vector<ShadowMeshInfo> _shadowMeshInfos;
    std::vector<ShadowCasterInfo> _shadowCasterInfos;
    std::vector<Vec3> _meshVertices;
    std::vector<uint16_t> _meshIndices; // Counted from each mesh's own first vertex.
    std::unordered_map<std::string, size_t> _shadowMeshMapping;
    std::unordered_map<std::string, Placements> _shadowCasterMapping;
};

} // namespace ember::rendering
