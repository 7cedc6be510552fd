/*
 * Turns cut sprite data into a mesh and picks the material to draw it with. Set stores the data,
 * and OnAfterLoad derives the bounds that validity and texture coordinates depend on. GetMesh
 * builds the mesh on demand and keeps only a weak reference, so callers must hold the result.
 * GetMaterial gives the source or a copy from one of two pools: the engine's for small meshes, the
 * asset's own for the rest.
 */
#include "city/view/sprites/CustomSpriteInfo.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace ember::city {
namespace {

constexpr size_t FirstAdditionalSet = 2;

// A stencil test has the reference, 1 as GetMaterial sets it, on its left: LessEqual passes where
// the stencil holds 1 or more, Greater where it holds 0.
CompareFunction StencilComparison(SpriteMaskInteraction mask) {
    switch (mask) {
    case SpriteMaskInteraction::VisibleInsideMask: return CompareFunction::LessEqual;
    case SpriteMaskInteraction::VisibleOutsideMask: return CompareFunction::Greater;
    case SpriteMaskInteraction::None: break;
    }
    return CompareFunction::Always;
}

// Empty when no array of the set has `count` entries.
std::vector<Vec4> Widened(const TexCoords& set, size_t count) {
    std::vector<Vec4> values;
    for (size_t i = 0; i < count; ++i) {
        if (set.Uv2.size() == count)
            values.emplace_back(set.Uv2[i], 0, 0);
        else if (set.Uv3.size() == count)
            values.emplace_back(set.Uv3[i], 0);
        else if (set.Uv4.size() == count)
            values.push_back(set.Uv4[i]);
    }
    return values;
}

} // namespace

std::shared_ptr<Material> MaterialInstances::Get(const Material& source, bool useRandomOffset,
                                                 SpriteMaskInteraction mask,
                                                 const std::shared_ptr<const Texture>& mainTexture) {
    // Clearing dead entries first lets the lock below find a living copy.
    std::erase_if(_instances, [](const Instance& instance) { return instance.material.expired(); });
    for (const Instance& instance : _instances) {
        // The texture is no part of the key: a copy found here keeps the one it was made with,
        // whatever `mainTexture` is now.
        if (instance.source == source.GetLife() && instance.useRandomOffset == useRandomOffset && instance.mask == mask)
            return instance.material.lock();
    }
    auto material = std::make_shared<Material>(source);
    if (mainTexture)
        material->SetTexture("_MainTex", mainTexture);
    material->SetKeyword(RandomKeyword, useRandomOffset);
    material->SetFloat("_StencilComp", static_cast<float>(StencilComparison(mask)));
    _instances.push_back({source.GetLife(), useRandomOffset, mask, material});
    return material;
}

bool CustomSpriteInfo::IsValid() const {
    const size_t count = _vertices.size();
    const auto fits = [count](const TexCoords& set) {
        return set.Uv2.size() + set.Uv3.size() + set.Uv4.size() == count;
    };
    // The order matters, as `max` needs a range that is not empty, which the size checks before it
    // ensure. The bounds stay a default Rect until OnAfterLoad has seen vertices, so that must run
    // first.
    return _sprite && count >= 3 && _indices.size() >= 3 && _indices.size() % 3 == 0 &&
           std::ranges::max(_indices) < count && _boundsMask.size() == count && _sourceTextureWidth >= 1 &&
           _bounds != Rect() && FirstAdditionalSet + _additionalUv.size() <= MeshData::UvChannels &&
           std::ranges::all_of(_additionalUv, fits);
}

const std::shared_ptr<const Texture>& CustomSpriteInfo::GetTexture() const {
    return _sprite && _sprite->GetTexture() ? _sprite->GetTexture() : Texture::White();
}

bool CustomSpriteInfo::IsSupportDynamicBatching(bool withRandomOffset) const {
    return IsValid() && IsSupportDynamicBatching(_vertices.size(), withRandomOffset);
}

bool CustomSpriteInfo::IsSupportDynamicBatching(size_t vertexCount, bool withRandomOffset) {
    // Without the offset, 300 vertices use exactly 900 attributes. With it the limit falls to 225
    // vertices, as 226 times 4 is 904.
    return vertexCount <= DynamicBatchingMaxVertices &&
           vertexCount * (withRandomOffset ? 4 : 3) <= DynamicBatchingMaxVertexAttr;
}

void CustomSpriteInfo::Set(const Sprite* sprite, int sourceTextureWidth, std::vector<Vec3> vertices,
                           std::vector<Vec4> boundsMask, std::vector<TexCoords> additionalUv,
                           std::vector<uint32_t> indices) {
    _sprite = sprite;
    _sourceTextureWidth = sourceTextureWidth;
    _vertices = std::move(vertices);
    _boundsMask = std::move(boundsMask);
    _additionalUv = std::move(additionalUv);
    _indices = std::move(indices);
    // Bounds come first, as IsValid and FillMesh read them. A mesh in use is then refilled in
    // place for all its holders, or keeps its old shape if the new data is not valid.
    OnAfterLoad();
    if (const std::shared_ptr<Mesh> mesh = _mesh.lock(); mesh && IsValid())
        FillMesh(*mesh);
}

void CustomSpriteInfo::OnAfterLoad() {
    // Starts inside out, so that the first vertex sets both corners.
    Vec2 min(Unlimited), max(-Unlimited);
    for (const Vec2 vertex : _vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    _bounds = _vertices.empty() ? Rect() : Rect::FromCorners(min, max);
}

std::shared_ptr<const Mesh> CustomSpriteInfo::GetMesh() {
    if (!_mesh.expired())
        return _mesh.lock();
    if (!IsValid()) {
        Log::Error("[CustomSpriteInfo] - invalid mesh data");
        return nullptr;
    }
    const auto mesh = std::make_shared<Mesh>(Name() + "_mesh");
    FillMesh(*mesh);
    _mesh = mesh;
    return mesh;
}

std::shared_ptr<Material> CustomSpriteInfo::GetMaterial(bool useRandomOffset, SpriteMaskInteraction mask,
                                                        Material* source) {
    if (!source)
        return nullptr;
    // Set before a copy is made, so that the copy carries it too.
    source->SetFloat("_Stencil", 1);
    if (!useRandomOffset && mask == SpriteMaskInteraction::None)
        return SharedFrom(source);
    // Asks for the stricter limit even when only the mask is on, so a mesh of 250 vertices uses
    // the asset's own pool.
    if (IsSupportDynamicBatching(true))
        return Engine::Service<MaterialInstances>().Get(*source, useRandomOffset, mask, nullptr);
    return _materialsInstanced.Get(*source, useRandomOffset, mask, GetTexture());
}

void CustomSpriteInfo::FillMesh(Mesh& mesh) const {
    MeshData& data = mesh.Edit();
    data = {.positions = _vertices, .indices = _indices};
    // A sprite fills its texture, so the mesh's bounds map onto the whole of it.
    for (const Vec3& vertex : _vertices) {
        // With bounds from -2 to 2, an x of 1 gives 0.75. The third component carries the
        // texture's width.
        data.uvs[0].emplace_back(InverseLerp(_bounds.x, _bounds.Max().x, vertex.x),
                                 InverseLerp(_bounds.y, _bounds.Max().y, vertex.y), _sourceTextureWidth, 0);
    }
    data.uvs[1] = _boundsMask;
    for (size_t channel = FirstAdditionalSet; const TexCoords& set : _additionalUv) {
        data.uvs[channel] = Widened(set, _vertices.size());
        // A set that Widened leaves empty frees its channel for the next one.
        channel += !data.uvs[channel].empty();
    }
}

} // namespace ember::city
