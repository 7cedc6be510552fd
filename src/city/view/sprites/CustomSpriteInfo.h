#pragma once

#include "engine/Math.h"
#include "engine/assets/Asset.h"

namespace ember::inline engine {
class Material;
class Mesh;
class Sprite;
class Texture;
} // namespace ember::inline engine

namespace ember::city {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
DESCRIBE_ENUM(SpriteMaskInteraction, None, VisibleInsideMask, VisibleOutsideMask);

// One extra set of texture coordinates: one of the three has an entry for each vertex.
struct TexCoords {
    std::vector<Vec2> Uv2;
    std::vector<Vec3> Uv3;
    std::vector<Vec4> Uv4;
    DESCRIBE(TexCoords, void, Uv2, Uv3, Uv4);
};

// The copies of source materials for each choice of random offset and mask. A copy lives while somebody holds it.
class MaterialInstances {
public:
    static constexpr char RandomKeyword[] = "VFX_TOOLS_RANDOM_OFFSET";

    // A copy is given `mainTexture`, if there is one.
    std::shared_ptr<Material> Get(const Material& source, bool useRandomOffset, SpriteMaskInteraction mask,
                                  const std::shared_ptr<const Texture>& mainTexture);

private:
    struct Instance {
        Life source;
        bool useRandomOffset;
        SpriteMaskInteraction mask;
        std::weak_ptr<Material> material;
    };

    std::vector<Instance> _instances;
};

// A flat mesh cut from a sprite, for decals and glows. Its renderers share one mesh and their material variants, which
// go when the last of them lets go.
class CustomSpriteInfo final : public Asset {
public:
    static constexpr size_t DynamicBatchingMaxVertices = 300;
    static constexpr size_t DynamicBatchingMaxVertexAttr = 900;

    struct Info {
        const Sprite* sprite;
        size_t vertexCount;
        size_t triangleCount;
    };

    bool IsValid() const;
    // White without a sprite.
    const std::shared_ptr<const Texture>& GetTexture() const;
    Info GetInfo() const { return {_sprite, _vertices.size(), _indices.size() / 3}; }
    // A small mesh is batched: it shares its materials with every other small one, and a renderer's own values travel
    // in its vertices. A larger one is instanced: it has materials of its own, and they travel as properties.
    bool IsSupportDynamicBatching(bool withRandomOffset) const;
    static bool IsSupportDynamicBatching(size_t vertexCount, bool withRandomOffset);

    void Set(const Sprite* sprite, int sourceTextureWidth, std::vector<Vec3> vertices, std::vector<Vec4> boundsMask,
             std::vector<TexCoords> additionalUv, std::vector<uint32_t> indices);
    void OnAfterLoad();

    // Null, with an error logged, for data that is not valid.
    std::shared_ptr<const Mesh> GetMesh();
    // The source itself when neither option is on.
    std::shared_ptr<Material> GetMaterial(bool useRandomOffset, SpriteMaskInteraction mask, Material* source);

private:
    void FillMesh(Mesh& mesh) const;

    const Sprite* _sprite = nullptr;
    int _sourceTextureWidth = 0;
    std::vector<Vec3> _vertices;
    std::vector<Vec4> _boundsMask;
    std::vector<TexCoords> _additionalUv;
    std::vector<uint32_t> _indices;
    DESCRIBE(CustomSpriteInfo, Asset, _sprite, _sourceTextureWidth, _vertices, _boundsMask, _additionalUv, _indices);

    Rect _bounds;
    std::weak_ptr<Mesh> _mesh;
    MaterialInstances _materialsInstanced;
};

} // namespace ember::city
