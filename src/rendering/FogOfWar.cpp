#include "rendering/FogOfWar.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    // Full high fog thins out only above its band's bottom, unless the fog's height is more than the ground's. Over
    // low fog thicker than 0.99 the high fog's share is less than whole, as the shader reckons it, and the low fog
    // thins out above its own top.
    if (!fog.UseCellHeights() && !fog.UseDownFalloff() && !animated) {
        heights.Level = fog.HighFogMinHeight();
        if (fog.LowFogStrength() >= 0.99f)
            heights.Level = std::min(heights.Level, fog.MinFogMaxHeight());
    }
    return heights;
}

FogArea::Meshes FogArea::Update(const FogCoverage& coverage, Vec4 maskBounds, const FogHeights& heights,
                                const Mat4& viewProjection, Vec2Int pictureSize,
                                const std::function<const FogRisen&()>& risen,
                                const std::shared_ptr<const Mesh>& whole) {
    const size_t texels = size_t(std::max(coverage.Size.x, 0)) * size_t(std::max(coverage.Size.y, 0));
    if (texels == 0 || coverage.Texels.size() != texels || !(maskBounds.z > 0 && maskBounds.w > 0) ||
        pictureSize.x <= 0 || pictureSize.y <= 0)
        return {whole, nullptr, nullptr};
    // Drawn afresh to check what is kept, it is all worked out again.
    bool changed = Rendering().DrawsAfresh();
    if (changed || coverage.Revision != _revision || coverage.Size != _maskSize || _any.empty()) {
        Summarise(coverage);
        changed = true;
    }
    const Vec2Int tiles = (pictureSize + TileSize - 1) / TileSize;
    if (changed || maskBounds != _maskBounds || heights != _heights || viewProjection != _viewProjection ||
        pictureSize != _pictureSize) {
        _maskBounds = maskBounds;
        _heights = heights;
        _viewProjection = viewProjection;
        _pictureSize = pictureSize;
        Tile(glm::inverse(viewProjection), tiles);
        changed = true;
    }
    // Only deep tiles can be flat, so with none what stands where does not matter.
    std::vector<bool> standing =
        std::ranges::find(_viewed, Deep) != _viewed.end() ? Standing(risen, tiles) : std::vector<bool>();
    if (changed || standing != _standing) {
        _standing = std::move(standing);
        _tiles = _viewed;
        for (size_t i = 0; i < _tiles.size(); ++i) {
            if (_tiles[i] == Deep && !_standing.empty() && !_standing[i])
                _tiles[i] = Flat;
        }
        MakeMesh(tiles, Masked, _masked);
        MakeMesh(tiles, Deep, _deep);
        MakeMesh(tiles, Flat, _flat);
    }
    const auto drawn = [&](const Part& part) -> std::shared_ptr<const Mesh> {
        switch (part.Covers) {
        case Cover::Nothing: return nullptr;
        case Cover::Part: return part.Quads;
        case Cover::Whole: break;
        }
        return whole;
    };
    return {drawn(_masked), drawn(_deep), drawn(_flat)};
}

PlainTiles FogArea::FlatTiles() const {
    PlainTiles flat{.Size = TileSize, .Count = (_pictureSize + TileSize - 1) / TileSize};
    flat.Plain.resize(_tiles.size());
    for (size_t i = 0; i < _tiles.size(); ++i)
        flat.Plain[i] = _tiles[i] == Flat;
    return flat;
}

// The tiles over which a shape may be seen: those that its points' rectangle on the picture meets, a pixel round, or
// all of them for one that reaches behind the camera. With no level, every tile, and nothing is asked.
std::vector<bool> FogArea::Standing(const std::function<const FogRisen&()>& risenAbove, Vec2Int tiles) const {
    std::vector<bool> standing(size_t(tiles.x) * size_t(tiles.y), false);
    if (!std::isfinite(_heights.Level)) {
        standing.flip();
        return standing;
    }
    const FogRisen& risen = risenAbove();
    const Vec2 picture(_pictureSize);
    size_t from = 0;
    for (const size_t end : risen.Ends) {
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high(std::numeric_limits<float>::lowest());
        bool behind = false;
        for (size_t i = std::exchange(from, end); i < end; ++i) {
            const Vec4 clip = _viewProjection * Vec4(risen.Points[i], 1);
            if (!(clip.w > 1e-6f)) {
                behind = true;
                break;
            }
            const Vec2 at = (Vec2(clip) / clip.w * 0.5f + 0.5f) * picture;
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        if (behind) {
            standing.assign(standing.size(), true);
            return standing;
        }
        if (high.x < -1 || high.y < -1 || low.x > picture.x + 1 || low.y > picture.y + 1)
            continue;
        const Vec2Int first = glm::clamp(Vec2Int(glm::floor((low - 1.f) / float(TileSize))), Vec2Int(0), tiles - 1);
        const Vec2Int last = glm::clamp(Vec2Int(glm::floor((high + 1.f) / float(TileSize))), Vec2Int(0), tiles - 1);
        for (int y = first.y; y <= last.y; ++y)
            for (int x = first.x; x <= last.x; ++x)
                standing[size_t(x + y * tiles.x)] = true;
    }
    return standing;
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
    _viewed.assign(size_t(tiles.x) * size_t(tiles.y), 0);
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
            _viewed[size_t(x + y * tiles.x)] = deep ? Deep : fogged ? Masked : Bare;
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
        part.Quads = std::make_shared<Mesh>(kind == Flat   ? "Flat Fog Tiles"
                                            : kind == Deep ? "Deep Fog Tiles"
                                                           : "Fog Tiles");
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
    const bool runs = !Sources().Renderers.empty() && FullscreenRenderPass::StartExecution(data);
    if (!runs)
        _risenMeshes.clear();
    return runs;
}

void FogOfWarRenderPass::Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) {
    UpdateFogMasks(data, cmd);
    ++_risenLooks;
    ApplyFog(context, data, cmd);
    std::erase_if(_risenMeshes, [&](const auto& kept) { return kept.second.Seen != _risenLooks; });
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

void FogOfWarRenderPass::ApplyFog(const RenderContext& context, const RenderingData& data, CommandBuffer& cmd) {
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    PlainTiles plain;
    int sources = 0;
    for (const Handle<IFogOfWarRenderer>& renderer : Sources().Renderers) {
        if (!renderer || !renderer->GlobalFogMask() || !renderer->Settings())
            continue;
        ++sources;
        // The material is read only when the commands run, so each source's noise goes with its own draw.
        PropertyBlock properties;
        if (const std::shared_ptr<const Texture> noise = renderer->Settings()->NoiseTexture())
            properties.SetTexture(FogNoiseId, noise);
        SendFog(cmd, *renderer);
        const FogArea::Meshes area = AreaOf(context, data, renderer);
        if (area.Masked)
            cmd.DrawMesh(area.Masked, Mat4(1), _material, ApplyPass, properties);
        if (area.Deep) {
            // A cell's height is read from the mask, so with cells' heights deep fog is drawn with it as well.
            _deep.Set(cmd, !renderer->Settings()->UseCellHeights());
            cmd.DrawMesh(area.Deep, Mat4(1), _material, ApplyPass, properties);
            _deep.Set(cmd, false);
        }
        if (area.Flat) {
            _flat.Set(cmd, true);
            cmd.DrawMesh(area.Flat, Mat4(1), _material, ApplyPass, properties);
            _flat.Set(cmd, false);
            plain = AreaFor(renderer).FlatTiles();
        }
    }
    // A source's flat tiles are one colour where no other source's fog lies over them, so the upscaling takes one
    // sample over what reads them alone; what the transparent queues draw there after the fog, such as falling snow, is
    // stretched so too.
    ReduceResolutionManager::MarkPlain(data.target, sources == 1 ? std::move(plain) : PlainTiles());
    _globalMap.Set(cmd, Texture::Black());
    cmd.SetViewProjection(data.view, data.projection);
}

FogArea::Meshes FogOfWarRenderPass::AreaOf(const RenderContext& context, const RenderingData& data,
                                           const Handle<IFogOfWarRenderer>& renderer) {
    const FogCoverage* coverage = renderer->Coverage();
    if (!coverage)
        return {_fullscreenMesh, nullptr, nullptr};
    const FogOfWarSettings& fog = *renderer->Settings();
    const FogHeights heights = FogArea::Heights(fog, renderer->GlobalFogHeightBounds(),
                                                fog.UseAnimation() && !Sources().ForceDisableAnimation);
    return AreaFor(renderer).Update(
        *coverage, renderer->GlobalFogMaskBounds(), heights, data.projection * data.view,
        {data.target->Width(), data.target->Height()},
        [&]() -> const FogRisen& { return RisenAbove(context.CulledOpaques(), heights.Level); }, _fullscreenMesh);
}

FogArea& FogOfWarRenderPass::AreaFor(const Handle<IFogOfWarRenderer>& renderer) {
    auto found = std::ranges::find(_areas, renderer, [](const auto& area) { return area.first; });
    if (found == _areas.end())
        found = _areas.insert(_areas.end(), {renderer, FogArea()});
    return found->second;
}

// What the fog reads the depth of: what the camera drew before the transparent queues, as its culling found it. A
// mesh renderer's geometry is looked at triangle by triangle, since a wood's box reaches over the gaps between its
// trees' tops; anything else as its box: a skinned mesh's bones move its vertices, and trails and particles make
// their meshes anew in each frame.
const FogRisen& FogOfWarRenderPass::RisenAbove(std::span<const CulledItem> drawn, float level) {
    _risen.Clear();
    const auto addBox = [&](const Bounds& box) {
        const Vec3 from(box.Min().x, std::max(box.Min().y, level), box.Min().z);
        const Vec3 to = box.Max();
        std::array<Vec3, 8> corners;
        for (int corner = 0; corner < 8; ++corner)
            corners[size_t(corner)] =
                Vec3(corner & 1 ? to.x : from.x, corner & 2 ? to.y : from.y, corner & 4 ? to.z : from.z);
        _risen.Add(corners);
    };
    for (const CulledItem& item : drawn) {
        if (item.worldBounds.Max().y <= level)
            continue;
        const std::shared_ptr<const Mesh>& mesh = item.geometry.mesh;
        if (!mesh || !item.geometry.bones.empty() || !dynamic_cast<const MeshRenderer*>(item.renderer)) {
            addBox(item.worldBounds);
            continue;
        }
        const Mat4& toWorld = item.geometry.objectToWorld;
        RisenMesh& risen = _risenMeshes[Handle<const Renderer>(item.renderer)];
        risen.Seen = _risenLooks;
        const bool sameMesh = !risen.Shape.owner_before(mesh) && !mesh.owner_before(risen.Shape);
        if (!sameMesh || risen.Revision != mesh->Revision() || risen.ToWorld != toWorld || risen.Level != level ||
            Rendering().DrawsAfresh()) {
            risen = {
                .Shape = mesh, .Revision = mesh->Revision(), .ToWorld = toWorld, .Level = level, .Seen = _risenLooks};
            const MeshData& data = mesh->Data();
            for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
                std::array<Vec3, 3> corners;
                for (size_t k = 0; k < 3; ++k)
                    corners[k] = Vec3(toWorld * Vec4(data.positions[data.indices[i + k]], 1));
                if (std::max({corners[0].y, corners[1].y, corners[2].y}) > level)
                    risen.Corners.insert(risen.Corners.end(), corners.begin(), corners.end());
            }
        }
        for (size_t i = 0; i + 2 < risen.Corners.size(); i += 3)
            _risen.Add(std::span(risen.Corners).subspan(i, 3));
    }
    return _risen;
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
