/*
 * Chooses the one manager whose settings hold for all shadows, and runs the dynamic casters
 * through each frame. ShadowFrame holds what must outlive a single manager: the current manager,
 * the registered casters, the pending jobs and the volumes of this frame. In late update the
 * manager schedules mesh jobs; when rendering begins they are completed, their meshes filled and
 * the shadows rendered; when it ends, all that was kept for the frame is dropped. The static
 * methods read the current manager and fall back to defaults without one.
 */
#include "rendering/shadows/MeshShadowsManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/jobs/Job.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Signs.h"
#include "engine/scene/SceneManager.h"
#include "rendering/Hsv.h"
#include "rendering/RenderingSettings.h"
#include "rendering/shadows/DynamicShadowCasters.h"

namespace ember::rendering {
namespace {

// What belongs to no one manager.
class ShadowFrame final : public Object {
public:
    ShadowFrame() {
        Rendering().FrameBeginning += Bind<&ShadowFrame::OnBeginFrameRendering>(this);
        Rendering().FrameEnded += Bind<&ShadowFrame::OnEndFrameRendering>(this);
    }

    void ScheduleMeshes(Vec3 lightDirection) {
        // These are bare pointers, so a caster must unregister before it is destroyed. The list of
        // active ones holds handles instead, since a caster may go between scheduling and
        // rendering.
        for (BaseDynamicMeshShadowCaster* caster : DynamicMeshShadowCasters) {
            if (caster->ReadyForMeshGeneration())
                _activeCasters.push_back({caster, caster->ComputeMesh(lightDirection)});
        }
    }

    void DiscardMeshes() {
        // The jobs are finished before they are forgotten, so that none is still running for a
        // caster that no one waits for.
        CompleteJobs();
        _activeCasters.clear();
    }

    Handle<MeshShadowsManager> Manager;
    std::vector<BaseDynamicMeshShadowCaster*> DynamicMeshShadowCasters;
    std::vector<std::shared_ptr<ShadowBuffers>> FrameDependentDisposables;
    std::vector<FrameVolume> Volumes;

private:
    struct ActiveCaster {
        Handle<BaseDynamicMeshShadowCaster> Caster;
        Job* Update; // Null when its mesh is unchanged.
    };

    void CompleteJobs() const {
        for (const ActiveCaster& active : _activeCasters) {
            if (active.Update)
                Log::Guarded([&] { active.Update->Complete(); });
        }
    }

    void OnBeginFrameRendering() {
        // All jobs are completed first, even those whose caster is gone and is skipped below.
        CompleteJobs();
        for (const auto& [caster, update] : _activeCasters) {
            if (!caster)
                continue;
            // Only a new mesh has to be filled in, but an unchanged one must be rendered again
            // too.
            if (update)
                caster->FillMeshData();
            caster->RenderShadow();
        }
        _activeCasters.clear();
    }

    void OnEndFrameRendering() {
        // Clears what was scheduled if rendering never began.
        DiscardMeshes();
        // Released only now, because the frame may have drawn from these buffers until its end.
        FrameDependentDisposables.clear();
        Volumes.clear();
    }

    std::vector<ActiveCaster> _activeCasters;
};

ShadowFrame& Frame() {
    return Engine::Service<ShadowFrame>();
}

// Both keywords are set each time, so at most one is on, and Disabled turns both off.
void ApplyKeywords(MeshShadowsMode mode) {
    Rendering().Globals().SetKeyword("_MESH_SHADOWS_PLANE", mode == MeshShadowsMode::PlaneShadows);
    Rendering().Globals().SetKeyword("_MESH_SHADOWS_VOLUME", mode == MeshShadowsMode::VolumeShadows);
}

} // namespace

Vec3 MeshShadowsManager::DefaultLightDirection() {
    // The angles are in radians and are converted to degrees, about 43.8 and -133.8.
    return FromEuler(Vec3(0.7644542f, -2.3354948f, 0) * RadiansToDegrees) * Axis::Forward;
}

Handle<MeshShadowsManager> MeshShadowsManager::Instance() {
    return Frame().Manager;
}

MeshShadowsMode MeshShadowsManager::Mode() {
    const MeshShadowsManager* manager = Frame().Manager.Get();
    // Low quality turns the shadows off without touching the manager's own mode, which counts
    // again once the quality is raised.
    return manager && RenderingSettings::Quality() != session::GraphicsQuality::Low ? manager->_mode
                                                                                    : MeshShadowsMode::Disabled;
}

void MeshShadowsManager::SetMode(MeshShadowsMode mode) {
    if (const auto manager = Instance(); manager && std::exchange(manager->_mode, mode) != mode)
        manager->OnShadowsModeChanged();
}

Color MeshShadowsManager::ShadowColor() {
    const Handle<MeshShadowsManager> manager = Instance();
    Color color = manager ? manager->_shadowColor : DefaultShadowColor;
    if (manager && manager->_colorizeWithAmbientLight) {
        Hsv tinted = Hsv::Of(color);
        // Only the hue comes from the ambient light, so a grey shadow, which has no saturation,
        // stays grey.
        tinted.Hue = Hsv::Of(Rendering().AmbientColor()).Hue;
        color = tinted.ToColor();
    }
    // The multiplier is meant for the colour alone, so the alpha is put back after it.
    return (color * RenderingSettings::ShadowsMultiplier).WithAlpha(color.a);
}

void MeshShadowsManager::SetShadowColor(Color color) {
    if (Instance())
        Instance()->_shadowColor = color;
}

bool MeshShadowsManager::DebugDrawing() {
    return Instance() && Instance()->_debugDrawing;
}

void MeshShadowsManager::SetDebugDrawing(bool draw) {
    if (Instance())
        Instance()->_debugDrawing = draw;
}

Vec3 MeshShadowsManager::GetLightDirection() {
    const Light* sun = Rendering().Sun();
    return sun ? sun->Owner().Forward() : DefaultLightDirection();
}

// The manager owns the container, so the pointer should be asked for anew and not kept.
MeshShadowsContainer* MeshShadowsManager::Container() {
    return Instance() ? Instance()->_meshShadowsContainer.get() : nullptr;
}

float MeshShadowsManager::Floor() {
    return Instance() ? Instance()->_floorHeight : FloorHeight;
}

void MeshShadowsManager::RegisterSkinnedMeshShadowCaster(BaseDynamicMeshShadowCaster& caster) {
    Frame().DynamicMeshShadowCasters.push_back(&caster);
}

void MeshShadowsManager::UnregisterSkinnedMeshShadowCaster(BaseDynamicMeshShadowCaster& caster) {
    std::erase(Frame().DynamicMeshShadowCasters, &caster);
}

// Takes the buffers over and leaves the caller's pointer null, so the caller can make new ones at
// once while the frame still uses the old.
void MeshShadowsManager::DisposeShadowBuffer(std::shared_ptr<ShadowBuffers>& buffers) {
    if (buffers)
        Frame().FrameDependentDisposables.push_back(std::move(buffers));
}

// The view holds until the next SubmitVolume or the end of the frame, whichever comes first.
std::span<const FrameVolume> MeshShadowsManager::Volumes() {
    return Frame().Volumes;
}

void MeshShadowsManager::SubmitVolume(const SubmittedMesh& volume) {
    Rendering().Submit(volume);
    if (!volume.mesh || volume.mesh->Data().indices.empty())
        return;
    using namespace signs;
    // A moving caster's volume is made again each frame, most often the same as before.
    std::uint64_t sign =
        MixBytes(Mix(volume.mesh->ShapeSign(), static_cast<std::uint64_t>(volume.layer)), volume.objectToWorld);
    if (volume.material)
        sign = Of(sign, *volume.material);
    // A caster that follows its object gives no bounds, so they are worked out from the mesh where
    // it stands now.
    Frame().Volumes.push_back(
        {volume.worldBounds.value_or(volume.mesh->GetBounds().Transformed(volume.objectToWorld)), sign});
}

void MeshShadowsManager::OnEnable() {
    // The first manager enabled stays in charge; a later one does nothing until it is handed the
    // place.
    if (!Instance())
        Frame().Manager = this;
    if (Instance() == this)
        OnShadowsModeChanged();
}

// The first other manager still loaded takes its place, as it is then found; the keywords stay as they were applied.
void MeshShadowsManager::OnDisable() {
    if (Instance() != this)
        return;
    Frame().Manager = nullptr;
    // Finishes the jobs this manager scheduled, as their shadows are not to be rendered after it.
    Frame().DiscardMeshes();
    for (const Handle<MeshShadowsManager>& other : Scenes().FindComponents<MeshShadowsManager>()) {
        if (other != this && other->IsActiveAndEnabled()) {
            Frame().Manager = other;
            break;
        }
    }
}

void MeshShadowsManager::OnLateUpdate() {
    if (Instance() != this)
        return;
    // The graphics preset changes the mode too.
    if (Mode() != _appliedMode)
        OnShadowsModeChanged();
    // Dynamic casters make volumes only, so nothing is scheduled in the plane mode. The mode was
    // brought up to date just above.
    if (_appliedMode == MeshShadowsMode::VolumeShadows && Rendering().IsDrawing())
        Frame().ScheduleMeshes(GetLightDirection());
}

void MeshShadowsManager::OnShadowsModeChanged() {
    // Keeps the mode in effect, not the one that was set. With volumes set on low quality this is
    // Disabled, and the comparison in OnLateUpdate stays quiet until the quality changes.
    _appliedMode = Mode();
    ApplyKeywords(_appliedMode);
}

} // namespace ember::rendering
