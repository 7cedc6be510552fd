#pragma once

#include "engine/scene/Component.h"

#include <span>

namespace ember::inline engine {
struct SubmittedMesh;
}

namespace ember::rendering {

class BaseDynamicMeshShadowCaster;
class MeshShadowsContainer;
struct ShadowBuffers;

// A volume drawn in this frame: its box in the world, and a sign of its mesh's shape, its material, layer and
// transform.
struct FrameVolume {
    Bounds bounds;
    std::uint64_t sign = 0;
};

// The engine has no shadows of its own, so EngineShadows shows none.
enum class MeshShadowsMode { Disabled, EngineShadows, PlaneShadows, VolumeShadows };
DESCRIBE_ENUM(MeshShadowsMode, Disabled, EngineShadows, PlaneShadows, VolumeShadows);

// Holds a scene's shadow mode, colour and baked meshes, and runs the moving casters' jobs: they start after the late
// updates and are collected before the cameras draw. The static functions work on the first manager that was enabled;
// without one they give defaults and nothing casts a shadow. The list of casters outlives any manager.
class MeshShadowsManager final : public Component {
public:
    static constexpr Color DefaultShadowColor{0.3920176f, 0.4350439f, 0.545f, 1};
    // No ground lies lower, under the deepest hollow of the land, so a volume that reaches this height reaches the
    // ground. Its open end is hidden there. A scene whose lowest ground lies higher sets a floor of its own.
    static constexpr float FloorHeight = -0.3f;
    static Vec3 DefaultLightDirection();

    static Handle<MeshShadowsManager> Instance();

    // Disabled on the low graphics preset, whatever was set.
    static MeshShadowsMode Mode();
    static void SetMode(MeshShadowsMode mode);
    // The share of the sunlight that is left in a shadow.
    static Color ShadowColor();
    static void SetShadowColor(Color color);
    static bool DebugDrawing();
    static void SetDebugDrawing(bool draw);
    // The way that the sunlight travels.
    static Vec3 GetLightDirection();
    // Null without a manager, or if it has none.
    static MeshShadowsContainer* Container();
    // Where this scene's volumes end: under all of its ground, which hides what lies below it.
    static float Floor();

    // For rigid casters too.
    static void RegisterSkinnedMeshShadowCaster(BaseDynamicMeshShadowCaster& caster);
    static void UnregisterSkinnedMeshShadowCaster(BaseDynamicMeshShadowCaster& caster);
    // Takes the buffers, and frees them once this frame's jobs are done with them.
    static void DisposeShadowBuffer(std::shared_ptr<ShadowBuffers>& buffers);
    // Draws a volume in this frame's cameras, which shade only where this frame's volumes are on the screen.
    static void SubmitVolume(const SubmittedMesh& volume);
    // This frame's volumes so far.
    static std::span<const FrameVolume> Volumes();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    // After the views, which move the casters.
    ExecutionOrder Order() const override { return ExecutionOrder::Widgets; }
    void OnShadowsModeChanged();

    std::shared_ptr<MeshShadowsContainer> _meshShadowsContainer;
    MeshShadowsMode _mode = MeshShadowsMode::VolumeShadows;
    Color _shadowColor = DefaultShadowColor;
    bool _colorizeWithAmbientLight = true;
    bool _debugDrawing = false;
    // Software GL pays for every pixel of a volume's faces, those under the ground too, so a scene whose lowest ground
    // lies well above FloorHeight ends its volumes just under it.
    float _floorHeight = FloorHeight;
    DESCRIBE(MeshShadowsManager, Component, _meshShadowsContainer, _mode, _shadowColor, _colorizeWithAmbientLight,
             _debugDrawing, _floorHeight);

    MeshShadowsMode _appliedMode = MeshShadowsMode::Disabled;
};

} // namespace ember::rendering
