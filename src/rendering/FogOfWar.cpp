#include "rendering/FogOfWar.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace ember::rendering {
namespace {

constexpr int ApplyPass = 2;
constexpr ShaderId FogNoiseId = "_FogNoise";
// How far fog spreads from a texel that holds it: a texel each way for the mask's blur, and one for its filtering.
constexpr int Spread = 2;

struct FogSources {
    std::vector<Handle<IFogOfWarRenderer>> Renderers;
    bool ForceDisableAnimation = false;
};

FogSources& Sources() {
    return Engine::Service<FogSources>();
}

} // namespace

std::shared_ptr<const Texture> FogOfWarSettings::NoiseTexture() const {
    return _noiseTexture ? _noiseTexture->GetTexture() : nullptr;
}

std::shared_ptr<const Texture> FogOfWarSettings::RgbNoiseTexture() const {
    return _rgbNoiseTexture ? _rgbNoiseTexture->GetTexture() : nullptr;
}

FogHeights FogArea::Heights(const FogOfWarSettings& fog, Vec2 heightBounds, bool animated) {
    // The low fog thins out above its band over as much again as the band's depth, the high fog within its band.
    const auto above = [](float bottom, float top) { return top + std::max(top - bottom, 0.01f); };
    const auto within = [](float bottom, float top) { return bottom + std::max(top - bottom, 0.01f); };
    const float lowest = std::min(heightBounds.x, heightBounds.y);
    const float highest = std::max(heightBounds.x, heightBounds.y);
    const float ground = fog.UseCellHeights() ? lowest : 0;
    const float raised = fog.UseCellHeights() ? highest : 0;
    // The low fog's band reaches down as far as the land does.
    FogHeights heights{.Floor = std::min(lowest, fog.MinFogMinHeight() + ground),
                       .LowTop = above(fog.MinFogMinHeight(), fog.MinFogMaxHeight()) + raised,
                       .HighTop = within(fog.HighFogMinHeight(), fog.HighFogMaxHeight()) + raised};
    if (fog.UseDownFalloff())
        heights.Floor = fog.DownFalloffMinHeight() + ground;
    if (animated) {
        const float lift = 0.5f * std::abs(fog.HeightsAnimationWeight());
        heights.Floor -= lift;
        heights.LowTop += lift;
        heights.HighTop += lift;
    }
    heights.HighTop = std::max(heights.HighTop, heights.LowTop);
    heights.Floor = std::min(heights.Floor, heights.LowTop);
    return heights;
}

FogArea::Meshes FogArea::Update(const FogCoverage& coverage, Vec4 maskBounds, const FogHeights& heights,
                                const Mat4& viewProjection, Vec2Int pictureSize,
                                const std::shared_ptr<const Mesh>& whole) {
    const size_t texels = size_t(std::max(coverage.Size.x, 0)) * size_t(std::max(coverage.Size.y, 0));
    if (texels == 0 || coverage.Texels.size() != texels || !(maskBounds.z > 0 && maskBounds.w > 0) ||
        pictureSize.x <= 0 || pictureSize.y <= 0)
        return {whole, nullptr};
    bool changed = false;
    if (coverage.Revision != _revision || coverage.Size != _maskSize || _any.empty()) {
        Summarise(coverage);
        changed = true;
    }
    if (changed || maskBounds != _maskBounds || heights != _heights || viewProjection != _viewProjection ||
        pictureSize != _pictureSize) {
        _maskBounds = maskBounds;
        _heights = heights;
        _viewProjection = viewProjection;
        _pictureSize = pictureSize;
        const Vec2Int tiles = (pictureSize + TileSize - 1) / TileSize;
        Tile(glm::inverse(viewProjection), tiles);
        MakeMesh(tiles, Masked, _masked);
        MakeMesh(tiles, Deep, _deep);
    }
    const auto drawn = [&](const Part& part) -> std::shared_ptr<const Mesh> {
        switch (part.Covers) {
        case Cover::Nothing: return nullptr;
        case Cover::Part: return part.Quads;
        case Cover::Whole: break;
        }
        return whole;
    };
    return {drawn(_masked), drawn(_deep)};
}

void FogArea::Summarise(const FogCoverage& coverage) {
    _revision = coverage.Revision;
    _maskSize = coverage.Size;
    const size_t stride = size_t(_maskSize.x) + 1;
    _any.assign(stride * size_t(_maskSize.y + 1), 0);
    _high.assign(_any.size(), 0);
    _shallow.assign(_any.size(), 0);
    for (int y = 0; y < _maskSize.y; ++y) {
        int any = 0;
        int high = 0;
        int shallow = 0;
        for (int x = 0; x < _maskSize.x; ++x) {
            const uint8_t texel = coverage.Texels[size_t(x + y * _maskSize.x)];
            any += texel != 0 ? 1 : 0;
            high += texel >= FogCoverage::High ? 1 : 0;
            shallow += texel != FogCoverage::Deep ? 1 : 0;
            const size_t at = size_t(x + 1) + size_t(y + 1) * stride;
            _any[at] = _any[at - stride] + any;
            _high[at] = _high[at - stride] + high;
            _shallow[at] = _shallow[at - stride] + shallow;
        }
    }
}

// Outside its bounds the mask reads as its nearest edge, so the texels looked at are clamped to it.
bool FogArea::Holds(const std::vector<int>& sums, Vec2 low, Vec2 high) const {
    const Vec2 texel = Vec2(_maskBounds.z, _maskBounds.w) / Vec2(_maskSize);
    const auto clamp = [&](Vec2 at) { return Vec2Int(glm::clamp(at, Vec2(0), Vec2(_maskSize - 1))); };
    const Vec2Int first = clamp(glm::floor((low - Vec2(_maskBounds)) / texel) - float(Spread));
    const Vec2Int last = clamp(glm::floor((high - Vec2(_maskBounds)) / texel) + float(Spread)) + 1;
    const size_t stride = size_t(_maskSize.x) + 1;
    const auto sum = [&](int x, int y) { return sums[size_t(x) + size_t(y) * stride]; };
    return sum(last.x, last.y) - sum(first.x, last.y) - sum(last.x, first.y) + sum(first.x, first.y) > 0;
}

// A tile can show fog where the ground seen through it below the fog's top comes near a texel that holds such fog.
// That ground lies within the box round the points where the rays of the tile's corners cross the floor and the top,
// as long as every ray goes down through both within the camera's depth; a tile with a ray that does not is fogged.
// Where all the texels near that ground are deep, the mask reads as full high fog over the whole tile; above the top
// nothing is fogged whatever the mask holds.
void FogArea::Tile(const Mat4& toWorld, Vec2Int tiles) {
    struct Crossings {
        bool seen = false;
        Vec2 floor{0};
        Vec2 lowTop{0};
        Vec2 highTop{0};
    };
    const Vec2Int corners = tiles + 1;
    std::vector<Crossings> crossings(size_t(corners.x) * size_t(corners.y));
    for (int y = 0; y < corners.y; ++y) {
        for (int x = 0; x < corners.x; ++x) {
            const Vec2 clip =
                glm::min(Vec2(x, y) * float(TileSize), Vec2(_pictureSize)) / Vec2(_pictureSize) * 2.f - 1.f;
            const Vec4 nearPoint = toWorld * Vec4(clip, -1, 1);
            const Vec4 farPoint = toWorld * Vec4(clip, 1, 1);
            if (nearPoint.w == 0 || farPoint.w == 0)
                continue;
            const Vec3 from = Vec3(nearPoint) / nearPoint.w;
            const Vec3 to = Vec3(farPoint) / farPoint.w;
            const float drop = to.y - from.y;
            const float atTop = (_heights.HighTop - from.y) / drop;
            const float atFloor = (_heights.Floor - from.y) / drop;
            if (!(drop < 0 && atTop > 0 && atFloor < 1))
                continue;
            const auto at = [&](float height) {
                const Vec3 point = from + (to - from) * ((height - from.y) / drop);
                return Vec2(point.x, point.z);
            };
            crossings[size_t(x + y * corners.x)] = {true, at(_heights.Floor), at(_heights.LowTop),
                                                    at(_heights.HighTop)};
        }
    }
    _tiles.assign(size_t(tiles.x) * size_t(tiles.y), 0);
    for (int y = 0; y < tiles.y; ++y) {
        for (int x = 0; x < tiles.x; ++x) {
            bool seen = true;
            Vec2 low(std::numeric_limits<float>::max());
            Vec2 high(std::numeric_limits<float>::lowest());
            Vec2 lowUnderHigh = low;
            Vec2 highUnderHigh = high;
            for (const Vec2Int& corner : {Vec2Int(x, y), Vec2Int(x + 1, y), Vec2Int(x, y + 1), Vec2Int(x + 1, y + 1)}) {
                const Crossings& crossing = crossings[size_t(corner.x + corner.y * corners.x)];
                seen &= crossing.seen;
                low = glm::min(low, glm::min(crossing.floor, crossing.lowTop));
                high = glm::max(high, glm::max(crossing.floor, crossing.lowTop));
                lowUnderHigh = glm::min(lowUnderHigh, glm::min(crossing.floor, crossing.highTop));
                highUnderHigh = glm::max(highUnderHigh, glm::max(crossing.floor, crossing.highTop));
            }
            const bool fogged = !seen || Holds(_any, low, high) || Holds(_high, lowUnderHigh, highUnderHigh);
            const bool deep = seen && !Holds(_shallow, lowUnderHigh, highUnderHigh);
            _tiles[size_t(x + y * tiles.x)] = deep ? Deep : fogged ? Masked : Bare;
        }
    }
}

// A quad for each run of the kind's tiles along a row, in clip space with the picture's coordinates, as the whole
// picture's triangle has them.
void FogArea::MakeMesh(Vec2Int tiles, Kind kind, Part& part) {
    const auto count = std::ranges::count(_tiles, kind);
    part.Covers = count == 0 ? Cover::Nothing : size_t(count) == _tiles.size() ? Cover::Whole : Cover::Part;
    if (part.Covers != Cover::Part)
        return;
    if (!part.Quads)
        part.Quads = std::make_shared<Mesh>(kind == Deep ? "Deep Fog Tiles" : "Fog Tiles");
    MeshData& data = part.Quads->Edit();
    data.Clear();
    const auto corner = [&](int x, int y) {
        const Vec2 uv = glm::min(Vec2(x, y) * float(TileSize), Vec2(_pictureSize)) / Vec2(_pictureSize);
        data.positions.emplace_back(uv * 2.f - 1.f, 0);
        data.uvs[0].emplace_back(uv, 0, 0);
    };
    for (int y = 0; y < tiles.y; ++y) {
        for (int x = 0; x < tiles.x;) {
            if (_tiles[size_t(x + y * tiles.x)] != kind) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < tiles.x && _tiles[size_t(x + y * tiles.x)] == kind)
                ++x;
            const auto base = uint32_t(data.positions.size());
            corner(first, y);
            corner(first, y + 1);
            corner(x, y + 1);
            corner(x, y);
            data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

FogOfWarRenderPass::FogOfWarRenderPass()
    : FullscreenRenderPass(RenderPassEvent::BeforeTransparents, "Hidden/Kzo/FogOfWar") {}

void FogOfWarRenderPass::Register(const Handle<IFogOfWarRenderer>& renderer) {
    if (renderer)
        Sources().Renderers.push_back(renderer);
}

void FogOfWarRenderPass::Unregister(const Handle<IFogOfWarRenderer>& renderer) {
    std::erase(Sources().Renderers, renderer);
}

void FogOfWarRenderPass::SetForceDisableAnimation(bool disable) {
    Sources().ForceDisableAnimation = disable;
}

bool FogOfWarRenderPass::StartExecution(const RenderingData& data) {
    std::erase_if(Sources().Renderers, [](const auto& renderer) { return !renderer; });
    std::erase_if(_areas, [](const auto& area) {
        return std::ranges::find(Sources().Renderers, area.first) == Sources().Renderers.end();
    });
    return !Sources().Renderers.empty() && FullscreenRenderPass::StartExecution(data);
}

void FogOfWarRenderPass::Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) {
    UpdateFogMasks(data, cmd);
    ApplyFog(data, cmd);
}

void FogOfWarRenderPass::UpdateFogMasks(const RenderingData& data, CommandBuffer& cmd) {
    bool anyDrawn = false;
    // A copy, since a source may leave from inside the call.
    for (const Handle<IFogOfWarRenderer>& renderer : std::vector(Sources().Renderers)) {
        if (!renderer || !renderer->Settings())
            continue;
        _lowFogStrength.Set(cmd, renderer->Settings()->LowFogStrength());
        anyDrawn |= renderer->UpdateGlobalMask(cmd, {_material, _fullscreenMesh});
    }
    if (anyDrawn) {
        cmd.SetGlobal(FogMaskTools::LocalMaskId, Texture::White());
        cmd.SetRenderTarget(data.target);
        cmd.SetViewProjection(data.view, data.projection);
    }
}

void FogOfWarRenderPass::ApplyFog(const RenderingData& data, CommandBuffer& cmd) {
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    for (const Handle<IFogOfWarRenderer>& renderer : Sources().Renderers) {
        if (!renderer || !renderer->GlobalFogMask() || !renderer->Settings())
            continue;
        // The material is read only when the commands run, so each source's noise goes with its own draw.
        PropertyBlock properties;
        if (const std::shared_ptr<const Texture> noise = renderer->Settings()->NoiseTexture())
            properties.SetTexture(FogNoiseId, noise);
        SendFog(cmd, *renderer);
        const FogArea::Meshes area = AreaOf(data, renderer);
        if (area.Masked)
            cmd.DrawMesh(area.Masked, Mat4(1), _material, ApplyPass, properties);
        if (area.Deep) {
            // A cell's height is read from the mask, so with cells' heights deep fog is drawn with it as well.
            _deep.Set(cmd, !renderer->Settings()->UseCellHeights());
            cmd.DrawMesh(area.Deep, Mat4(1), _material, ApplyPass, properties);
            _deep.Set(cmd, false);
        }
    }
    _globalMap.Set(cmd, Texture::Black());
    cmd.SetViewProjection(data.view, data.projection);
}

FogArea::Meshes FogOfWarRenderPass::AreaOf(const RenderingData& data, const Handle<IFogOfWarRenderer>& renderer) {
    const FogCoverage* coverage = renderer->Coverage();
    if (!coverage)
        return {_fullscreenMesh, nullptr};
    auto found = std::ranges::find(_areas, renderer, [](const auto& area) { return area.first; });
    if (found == _areas.end())
        found = _areas.insert(_areas.end(), {renderer, FogArea()});
    const FogOfWarSettings& fog = *renderer->Settings();
    const FogHeights heights = FogArea::Heights(fog, renderer->GlobalFogHeightBounds(),
                                                fog.UseAnimation() && !Sources().ForceDisableAnimation);
    return found->second.Update(*coverage, renderer->GlobalFogMaskBounds(), heights, data.projection * data.view,
                                {data.target->Width(), data.target->Height()}, _fullscreenMesh);
}

void FogOfWarRenderPass::SendFog(CommandBuffer& cmd, const IFogOfWarRenderer& renderer) {
    const FogOfWarSettings& fog = *renderer.Settings();
    _color.Set(cmd, fog.FogColor());
    _globalMap.Set(cmd, renderer.GlobalFogMask());
    _bounds.Set(cmd, renderer.GlobalFogMaskBounds());
    _heightBounds.Set(cmd, Vec4(renderer.GlobalFogHeightBounds(), 0, 0));
    _directLightStrength.Set(cmd, fog.DirectLightStrength());
    _rgbNoise.Set(cmd, fog.RgbNoiseTexture());
    _glitterOffsetSpeed.Set(cmd, fog.GlitterOffsetSpeed());
    _heights.Set(cmd, {fog.MinFogMinHeight(), fog.MinFogMaxHeight(), fog.HighFogMinHeight(), fog.HighFogMaxHeight()});
    _params.Set(cmd, {fog.DownFalloffMinHeight(), fog.DownFalloffMaxHeight(), 0, fog.ShadowPower()});
    _animParams.Set(cmd, Vec4(fog.NoiseScale(), fog.NoiseSpeed(), fog.HeightsAnimationWeight()));
    _useCellHeights.Set(cmd, fog.UseCellHeights());
    _useDownFalloff.Set(cmd, fog.UseDownFalloff());
    _useAnimation.Set(cmd, fog.UseAnimation() && !Sources().ForceDisableAnimation);
}

void FogOfWarRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) {
    if (_renderPass)
        passes.push_back(&*_renderPass);
}

} // namespace ember::rendering
