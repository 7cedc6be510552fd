/*
 * Registers the components and renderer features of the rendering code, shadows included, in a
 * single call. Each group below lists final types that objects or the renderer can hold.
 */
#include "rendering/RenderingTypes.h"

#include "base/TypeOf.h"
#include "engine/model/Model.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "rendering/CustomDepthTexture.h"
#include "rendering/FogOfWar.h"
#include "rendering/ReducedResolution.h"
#include "rendering/RenderingSettings.h"
#include "rendering/SceneLightSettings.h"
#include "rendering/shadows/DynamicShadowCasters.h"
#include "rendering/shadows/MeshShadowsBaker.h"
#include "rendering/shadows/MeshShadowsContainer.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsRenderFeature.h"
#include "rendering/shadows/ShadowTestComponents.h"

namespace ember::rendering {

void RegisterRenderingTypes() {
    RegisterTypes<RenderingSettings, SceneLightSettings>();
    RegisterTypes<ReduceResolutionManager, AutoResolution, BlitReducedResolutionCamerasRenderFeature>();
    RegisterTypes<CustomDepthTextureRenderFeature, FogOfWarRenderFeature, FogOfWarSettings>();
    // The shadow casters' common base is abstract and so is not listed, only the two casters
    // derived from it. The structs nested in components, such as the light presets, are described
    // in their headers but are not listed here either.
    RegisterTypes<MeshShadowsManager, MeshShadowsRenderFeature, SceneryShadows, MeshShadowCaster,
                  DynamicMeshShadowCaster, SkinnedMeshShadowCaster>();
    RegisterTypes<TestMeshShadows, TestTrianglesVisibility, TestTileRasterizer, MeshShadowsIndoorVolume>();
}

} // namespace ember::rendering
