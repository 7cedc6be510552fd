#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Mesh;
class Model;
} // namespace ember::inline engine

namespace ember::rendering {

// Shows the shadow that was baked for its object's mesh in this place. The shadow is looked up once, and after that
// moves with the object as if it were a part of it. MeshShadowsBaker adds these; content rarely needs to.
class MeshShadowCaster final : public Component {
public:
    // Which faces cast: those towards the light, those away from it, or both.
    enum class ShadowVolumeMode { Normal, FlipNormals, IgnoreNormals };

    // How the shadow is baked. An extrusion is how far below the object's origin the shadow ends.
    struct Settings {
        const Model* OriginalMeshOverride = nullptr; // Its main mesh casts in place of the object's.
        bool LockSettings = false;                   // The baker changes none of these.
        bool SyncExtrusion = false;                  // The plane lies where the volume ends.
        bool AutoExtrusion = true;                   // Both end at the ground, whatever the extrusions say.
        bool ForceUseDefaultLayer = false;           // It is an outdoor shadow, even on an indoor layer.
        bool UsePlaneShadows = true;
        bool CullBackFaces = true;
        float PlaneExtrusion = 0;
        bool UseVolumeShadows = true;
        MeshShadowCaster::ShadowVolumeMode ShadowVolumeMode = MeshShadowCaster::ShadowVolumeMode::Normal;
        float VolumeExtrusion = 0;
        bool GenerateCap = false; // Needed when the mesh that casts is not drawn.
        DESCRIBE(Settings, void, OriginalMeshOverride, LockSettings, SyncExtrusion, AutoExtrusion, ForceUseDefaultLayer,
                 UsePlaneShadows, CullBackFaces, PlaneExtrusion, UseVolumeShadows, ShadowVolumeMode, VolumeExtrusion,
                 GenerateCap);
    };

    struct BakedShadows {
        std::shared_ptr<const Mesh> PlaneShadowMesh;
        std::shared_ptr<const Mesh> VolumeShadowMesh;
        Bounds PlaneWorldBounds;
        Bounds VolumeWorldBounds;

        bool IsEmpty() const { return !PlaneShadowMesh && !VolumeShadowMesh; }
    };

    // A placement, to a hundredth of a unit and a tenth of a degree.
    struct TransformKey {
        uint64_t A = 0, B = 0, C = 0, D = 0;
        DESCRIBE(TransformKey, void, A, B, C, D);

        struct Hash {
            size_t operator()(const TransformKey& key) const;
        };

        static TransformKey Of(Vec3 position, Quat rotation, Vec3 scale);
        static TransformKey Of(const SceneObject& object);
        std::string ToString() const;
        bool operator==(const TransformKey&) const = default;
    };

    std::shared_ptr<const Mesh> SourceMesh() const;
    const Settings& BakeSettings() const { return _settings; }
    void SetBakeSettings(const Settings& settings) { _settings = settings; }
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    // For an object that may move, or be hidden by its layer as a roof is: the shadow is culled where the object is
    // now, and is shown only to the cameras that show the object.
    void FollowObject();

    // Looks the shadow up now, and not before the first frame.
    void ForceInitialize();

private:
    void OnCreated() override;
    void OnStart() override { ForceInitialize(); }
    void OnLateUpdate() override;
    // After the views, which move the objects.
    ExecutionOrder Order() const override { return ExecutionOrder::Widgets; }
    void GetShadowMeshes();

    Settings _settings;
    std::string _id;
    bool _useWorldBoundsCulling = true;
    bool _useOwnLayer = false;
    DESCRIBE(MeshShadowCaster, Component, _settings, _id, _useWorldBoundsCulling, _useOwnLayer);

    BakedShadows _bakedShadows;
    bool _initialized = false;
    TransformKey _transformOnCreate;
};

DESCRIBE_ENUM(MeshShadowCaster::ShadowVolumeMode, Normal, FlipNormals, IgnoreNormals);

} // namespace ember::rendering
