#pragma once

#include "base/Handle.h"
#include "engine/assets/Asset.h"
#include "rendering/BaseRenderPass.h"
#include "rendering/CachedProperty.h"
#include "rendering/ReducedResolution.h"

#include <functional>
#include <limits>
#include <span>
#include <unordered_map>

namespace ember::inline engine {
class Renderer;
class Sprite;
struct CulledItem;
} // namespace ember::inline engine

namespace ember::rendering {

// How the fog of war looks. Heights are above the ground, or above the cell with UseCellHeights.
class FogOfWarSettings final : public Asset {
public:
    Color FogColor() const { return _fogColor; }
    float LowFogStrength() const { return _lowFogStrength; }
    float MinFogMinHeight() const { return _minFogMinHeight; }
    float MinFogMaxHeight() const { return _minFogMaxHeight; }
    float HighFogMinHeight() const { return _highFogMinHeight; }
    float HighFogMaxHeight() const { return _highFogMaxHeight; }
    float TransitionDuration() const { return _transitionDuration; }
    bool Blur() const { return _blur; }
    bool UseCellHeights() const { return _useCellHeights; }
    bool UseDownFalloff() const { return _useDownFalloff; }
    float DownFalloffMinHeight() const { return _downFalloffMinHeight; }
    float DownFalloffMaxHeight() const { return _downFalloffMaxHeight; }
    bool UseAnimation() const { return _useAnimation && _noiseTexture; }
    std::shared_ptr<const Texture> NoiseTexture() const;
    float HeightsAnimationWeight() const { return _heightsAnimationWeight; }
    float NoiseScale() const { return _noiseScale; }
    Vec2 NoiseSpeed() const { return _noiseSpeed; }
    float ShadowPower() const { return _shadowPower; }
    float DirectLightStrength() const { return _directLightStrength; }
    std::shared_ptr<const Texture> RgbNoiseTexture() const;
    float GlitterOffsetSpeed() const { return _glitterOffsetSpeed; }

private:
    Color _fogColor{0.5f, 0.5f, 0.5f, 1};
    float _lowFogStrength = 0.5f;
    float _minFogMinHeight = -5.5f;
    float _minFogMaxHeight = 0;
    float _highFogMinHeight = 5.5f;
    float _highFogMaxHeight = 7;
    float _transitionDuration = 1.5f;
    bool _blur = true;
    bool _useCellHeights = false;
    bool _useDownFalloff = false;
    float _downFalloffMinHeight = -3;
    float _downFalloffMaxHeight = 0;
    bool _useAnimation = true;
    const Sprite* _noiseTexture = nullptr;
    float _heightsAnimationWeight = 1;
    float _noiseScale = 0.02f;
    Vec2 _noiseSpeed{0.04f, 0.02f};
    float _shadowPower = 0.25f;
    float _directLightStrength = 0.5f;
    const Sprite* _rgbNoiseTexture = nullptr;
    float _glitterOffsetSpeed = 0.1f;
    DESCRIBE(FogOfWarSettings, Asset, _fogColor, _lowFogStrength, _minFogMinHeight, _minFogMaxHeight, _highFogMinHeight,
             _highFogMaxHeight, _transitionDuration, _blur, _useCellHeights, _useDownFalloff, _downFalloffMinHeight,
             _downFalloffMaxHeight, _useAnimation, _noiseTexture, _heightsAnimationWeight, _noiseScale, _noiseSpeed,
             _shadowPower, _directLightStrength, _rgbNoiseTexture, _glitterOffsetSpeed);
};

// What a source of fog draws its mask with. In a zone's texture red marks the cells and green is their height.
struct FogMaskTools {
    static constexpr int LowFogPass = 0;
    static constexpr int HighFogPass = 1;
    static constexpr int BlurFirstPass = 3;
    static constexpr int BlurSecondPass = 4;
    static constexpr int TransitionPass = 5;

    static constexpr ShaderId LocalMaskId = "_fogOfWarLocalMap"; // What the zone and blur passes read.
    static constexpr ShaderId PreviousMaskId = "_fogOfWarPrevious";
    static constexpr ShaderId CurrentMaskId = "_fogOfWarCurrent";
    static constexpr ShaderId TransitionId = "_fogOfWarTransition";
    static constexpr ShaderId BlurRenderTargetId = "_FogOfWarBlurRenderTarget";

    std::shared_ptr<const Material> FogMaterial;
    std::shared_ptr<const Mesh> FullscreenMesh;
};

// Which texels of a source's global mask can hold fog, and of which band: a byte each, in the mask's rows from the
// corner of its bounds. `Deep` is high fog at its full density, in the mask and in any that it fades from or to, so
// that the fog over ground wholly of such texels is drawn without reading the mask. `Revision` changes whenever the
// texels do.
struct FogCoverage {
    static constexpr uint8_t Clear = 0;
    static constexpr uint8_t Low = 1;
    static constexpr uint8_t High = 2;
    static constexpr uint8_t Deep = 3;

    Vec2Int Size{0};
    std::vector<uint8_t> Texels;
    uint64_t Revision = 0;
};

// A source of fog. In its masks red is the fog's density and green the ground's height within the height bounds.
class IFogOfWarRenderer {
public:
    virtual ~IFogOfWarRenderer() = default;

    virtual const FogOfWarSettings* Settings() const = 0;
    virtual std::shared_ptr<RenderTexture> CurrentFogMask() const = 0;
    virtual std::shared_ptr<RenderTexture> GlobalFogMask() const = 0;
    // The ground that the mask covers: x, z, width and depth.
    virtual Vec4 GlobalFogMaskBounds() const = 0;
    virtual Vec2 GlobalFogHeightBounds() const = 0;
    // Records whatever redrawing the mask needs. True if there was any: the target and matrices are then restored.
    virtual bool UpdateGlobalMask(CommandBuffer& cmd, const FogMaskTools& tools) = 0;
    // Where the global mask can hold fog, so that the fog is laid only over the part of the picture that can show such
    // ground. Null where it can be anywhere.
    virtual const FogCoverage* Coverage() const { return nullptr; }
};

// The heights of the world between which a source's fog can lie: below its floor nothing is seen, and its low and its
// high fog are gone above their tops. Deep fog over ground below `Level` is at its full density whatever the ground's
// height: below the high fog's bottom, and the low fog's top too where the low fog is so thick that the high fog
// adds to it less than all. Where the fog's height depends on more than the ground's (it drifts, follows the cells
// or fades downwards) nothing is below it.
struct FogHeights {
    float Floor = 0;
    float LowTop = 0;
    float HighTop = 0;
    float Level = -std::numeric_limits<float>::infinity();
    bool operator==(const FogHeights&) const = default;
};

// What rises above a height, as the world stands: shapes, each the points round whose hull it lies, listed one after
// the other, each ending where `Ends` says.
struct FogRisen {
    std::vector<Vec3> Points;
    std::vector<size_t> Ends;

    void Clear() {
        Points.clear();
        Ends.clear();
    }
    void Add(std::span<const Vec3> points) {
        Points.insert(Points.end(), points.begin(), points.end());
        Ends.push_back(Points.size());
    }
};

// The part of a picture over which a source's fog can show: the tiles of the picture whose view of the ground between
// the fog's floor and its top meets a texel of the mask that can hold fog. Software GL shades every pixel of a draw,
// so the fog is drawn over those tiles only, and over those whose view meets only deep fog without its mask; and
// over those of these in which nothing stands above the fog's level, as one colour without the depth. The tiles are
// worked out again only when the camera, the picture's size or the coverage change, and which stand clear of the
// level whenever what rises above it does.
class FogArea {
public:
    // In pixels of the picture.
    static constexpr int TileSize = 32;

    // What to draw the fog over: with its mask, without it where all is deep, and as one colour where all is deep
    // and below the level. Each is null where it has no tile and `whole` where it has every one.
    struct Meshes {
        std::shared_ptr<const Mesh> Masked;
        std::shared_ptr<const Mesh> Deep;
        std::shared_ptr<const Mesh> Flat;
    };

    // Where, for a source whose cells' heights span `heightBounds`, the fog can be seen.
    static FogHeights Heights(const FogOfWarSettings& fog, Vec2 heightBounds, bool animated);

    // `risen` gives all that can be seen above the heights' level; it is asked only while some tile is deep.
    Meshes Update(const FogCoverage& coverage, Vec4 maskBounds, const FogHeights& heights, const Mat4& viewProjection,
                  Vec2Int pictureSize, const std::function<const FogRisen&()>& risen,
                  const std::shared_ptr<const Mesh>& whole);
    // The tiles drawn as one colour by the last update.
    PlainTiles FlatTiles() const;

private:
    enum Kind : uint8_t { Bare, Masked, Deep, Flat };
    enum class Cover { Nothing, Part, Whole };
    struct Part {
        std::shared_ptr<Mesh> Quads;
        Cover Covers = Cover::Nothing;
    };

    bool Holds(const std::vector<int>& sums, Vec2 low, Vec2 high) const;
    void Summarise(const FogCoverage& coverage);
    void Tile(const Mat4& toWorld, Vec2Int tiles);
    std::vector<bool> Standing(const std::function<const FogRisen&()>& risen, Vec2Int tiles) const;
    void MakeMesh(Vec2Int tiles, Kind kind, Part& part);

    uint64_t _revision = 0;
    Vec2Int _maskSize{0};
    // The texels with any fog, with high fog, and not deep, below and left of each texel, after a row and a column of
    // zeros.
    std::vector<int> _any;
    std::vector<int> _high;
    std::vector<int> _shallow;
    Vec4 _maskBounds{0};
    FogHeights _heights;
    Mat4 _viewProjection{0};
    Vec2Int _pictureSize{0};
    // As the view of the mask has them, and with the deep ones clear of what stands above the level made flat.
    std::vector<uint8_t> _viewed;
    std::vector<uint8_t> _tiles;
    // The tiles that something above the level may show in.
    std::vector<bool> _standing;
    Part _masked{.Covers = Cover::Whole};
    Part _deep;
    Part _flat;
};

// Lets each source redraw its mask, then lays its fog over the picture. The camera needs the depth texture's feature.
class FogOfWarRenderPass final : public FullscreenRenderPass {
public:
    FogOfWarRenderPass();

    // A source that is destroyed leaves by itself.
    static void Register(const Handle<IFogOfWarRenderer>& renderer);
    static void Unregister(const Handle<IFogOfWarRenderer>& renderer);
    static void SetForceDisableAnimation(bool disable);

private:
    bool StartExecution(const RenderingData& data) override;
    void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) override;
    void UpdateFogMasks(const RenderingData& data, CommandBuffer& cmd);
    void ApplyFog(const RenderContext& context, const RenderingData& data, CommandBuffer& cmd);
    void SendFog(CommandBuffer& cmd, const IFogOfWarRenderer& renderer);
    FogArea::Meshes AreaOf(const RenderContext& context, const RenderingData& data,
                           const Handle<IFogOfWarRenderer>& renderer);
    FogArea& AreaFor(const Handle<IFogOfWarRenderer>& renderer);
    // What the opaque renderers and meshes that the camera drew hold above `level`.
    const FogRisen& RisenAbove(std::span<const CulledItem> drawn, float level);

    // The triangles of a mesh renderer's geometry that reach above a level, in the world, kept while the mesh stays
    // as it is where it is, and dropped once a look at what is drawn does not see the renderer. The mesh is watched
    // without being held: another at its address is told apart.
    struct RisenMesh {
        std::weak_ptr<const Mesh> Shape;
        uint64_t Revision = 0;
        Mat4 ToWorld{0};
        float Level = 0;
        std::vector<Vec3> Corners;
        uint64_t Seen = 0;
    };

    std::vector<std::pair<Handle<IFogOfWarRenderer>, FogArea>> _areas;
    FogRisen _risen;
    std::unordered_map<Handle<const Renderer>, RisenMesh> _risenMeshes;
    uint64_t _risenLooks = 0;

    CachedColorProperty _color{"_fogOfWarColor"};
    CachedTextureProperty _globalMap{"_fogOfWarGlobalMap"};
    CachedVectorProperty _bounds{"_fogOfWarGlobalMapBounds"};
    CachedVectorProperty _heightBounds{"_fogOfWarGlobalMapHeightBounds"};
    CachedVectorProperty _heights{"_fogOfWarHeights"};
    CachedVectorProperty _params{"_fogOfWarParams"};
    CachedVectorProperty _animParams{"_fogOfWarAnimationParams"};
    CachedShaderKeyword _useCellHeights{"_FOG_OF_WAR_USE_CELL_HEIGHT"};
    CachedShaderKeyword _useDownFalloff{"_FOG_OF_WAR_USE_DOWN_FALLOFF"};
    CachedShaderKeyword _useAnimation{"_FOG_OF_WAR_USE_ANIMATION"};
    CachedShaderKeyword _deep{"_FOG_OF_WAR_DEEP"};
    CachedShaderKeyword _flat{"_FOG_OF_WAR_FLAT"};
    CachedFloatProperty _lowFogStrength{"_fogOfWarLowFogStrength"};
    CachedFloatProperty _directLightStrength{"_fogOfWarDirectLightStrength"};
    CachedTextureProperty _rgbNoise{"_rgbNoise"};
    CachedFloatProperty _glitterOffsetSpeed{"_glitterOffsetSpeed"};
};

class FogOfWarRenderFeature final : public BaseRendererFeature {
public:
    void Create() override { _renderPass.emplace(); }
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) override;
    void Dispose() override { _renderPass.reset(); }

private:
    DESCRIBE(FogOfWarRenderFeature, BaseRendererFeature);

    std::optional<FogOfWarRenderPass> _renderPass;
};

} // namespace ember::rendering
