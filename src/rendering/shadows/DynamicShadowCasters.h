#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Job;
class Material;
class Mesh;
} // namespace ember::inline engine

namespace ember::rendering {

struct ShadowBuffers;

// Casts the shadow of its object's mesh as that moves, in volume mode only. The volume has no caps, so the mesh itself
// must be drawn, and the extrusion must reach the ground. The manager calls the steps of a frame, in their order here.
class BaseDynamicMeshShadowCaster : public Component {
public:
    void SetExtrusion(float extrusion) { _extrusion = extrusion; }
    // Ends the volume at the floor that no ground is below, wherever the caster stands, in place of the extrusion.
    void SetSweepToFloor(bool sweep) { _sweepToFloor = sweep; }
    // Takes up a changed mesh or layer.
    void Rebuild();

    bool ReadyForMeshGeneration() const { return _buffers != nullptr; }
    // Starts the job that makes this frame's volume; null when the last one still holds.
    virtual Job* ComputeMesh(Vec3 lightDirection) = 0;
    // Once that job is complete.
    void FillMeshData();
    virtual void RenderShadow() const = 0;

protected:
    virtual void Initialize() = 0;
    // Refuses a mesh that is too large, and disables the caster.
    void CreateBuffers(const std::shared_ptr<const Mesh>& mesh, size_t boneCount);
    Job* Schedule(Vec3 lightDirection);
    void Submit(const Mat4& objectToWorld, Layer layer) const;

    float _extrusion = 6;
    bool _sweepToFloor = false;
    std::shared_ptr<ShadowBuffers> _buffers;
    std::shared_ptr<const Material> _shadowMaterial;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    DESCRIBE(BaseDynamicMeshShadowCaster, Component, _extrusion, _sweepToFloor);

    bool _initialized = false;
    std::shared_ptr<Mesh> _shadowMesh;
};

// For a rigid mesh. Its volume is made again only when the object moves, and so does not follow the light.
class DynamicMeshShadowCaster final : public BaseDynamicMeshShadowCaster {
public:
    Job* ComputeMesh(Vec3 lightDirection) override;
    void RenderShadow() const override;

private:
    void Initialize() override;

    DESCRIBE(DynamicMeshShadowCaster, BaseDynamicMeshShadowCaster);

    std::optional<Mat4> _previousWorldToLocalMatrix;
    float _previousExtrusion = 0;
};

// For a figure, which is skinned again in every frame.
class SkinnedMeshShadowCaster final : public BaseDynamicMeshShadowCaster {
public:
    // Takes up a changed layer.
    void ResetMaterial();

    Job* ComputeMesh(Vec3 lightDirection) override;
    void RenderShadow() const override;

private:
    void Initialize() override;
    void ReadBonesData();
    float LowestBoneHeight() const;

    // The volume ends on a level plane, the extrusion below the lowest bone. This comes before the floor.
    bool _projectOnPlane = false;
    // It falls both indoors and out.
    bool _drawMixedShadow = true;
    DESCRIBE(SkinnedMeshShadowCaster, BaseDynamicMeshShadowCaster, _projectOnPlane, _drawMixedShadow);

    std::vector<Handle<SceneObject>> _bones;
    std::vector<Mat4> _bindPoses;
};

} // namespace ember::rendering
