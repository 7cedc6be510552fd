/*
 * Registers the component and asset types of drawing and models, and ties file extensions to the
 * asset type that each file holds.
 */
#include "engine/render/RenderTypes.h"

#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/model/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"

namespace ember::inline engine {

void RegisterRenderTypes() {
    // Shader, Model and Sprite are not in this list; they are named only with their extensions
    // below, where Sprite serves both picture formats.
    RegisterTypes<Atmosphere, Camera, Light, Material, MeshRenderer, ModelInstance, ParticleEmitter,
                  SkinnedMeshRenderer, TrailRenderer>();
    AssetCatalogue::RegisterExtension(".glsl", RecordTypeOf<Shader>());
    AssetCatalogue::RegisterExtension(".model", RecordTypeOf<Model>());
    AssetCatalogue::RegisterExtension(".png", RecordTypeOf<Sprite>());
    AssetCatalogue::RegisterExtension(".svg", RecordTypeOf<Sprite>());
}

} // namespace ember::inline engine
