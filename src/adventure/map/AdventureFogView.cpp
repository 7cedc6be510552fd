/*
 * Turns the fog zone ids of the map's cells into a mask texture for drawing and a matching byte
 * map of what is covered. Initialize bakes a small texture and a matrix for each fogged zone,
 * sizes the mask around them, and only then subscribes to the unlock events. Those events edit the
 * zones and raise flags; the drawing waits for UpdateGlobalMask, which has the command buffer.
 * Three masks share the work: the current one is drawn from the zones, the previous one keeps the
 * drawing before it, and the active one, which is handed out as the global mask, is copied or
 * blended from them.
 */
#include "adventure/map/AdventureFogView.h"

#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

#include <cfloat>
#include <glm/gtc/matrix_transform.hpp>

namespace ember::adventure {
namespace {

using rendering::FogMaskTools;
using rendering::FogOfWarRenderPass;

// Counted in cells, which are mask texels too. The same number widens the fog of edge cells and
// the margin around the zones, so that the two cancel out at the map's edge.
constexpr int MaskPadding = 3;

TextureFormat MaskFormat() {
    return Rendering().Device().SupportsTarget(TextureFormat::Rg16Float) ? TextureFormat::Rg16Float
                                                                         : TextureFormat::Rgba8;
}

// Spans 0 to 1 instead of being centred, so that a zone's matrix is just its lowest corner as
// translation and its size as scale.
std::shared_ptr<Mesh> UnitQuad() {
    MeshData quad;
    quad.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    quad.uvs[0] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    return std::make_shared<Mesh>("FogPixel", std::move(quad));
}

} // namespace

void AdventureFogView::OnEnable() {
    FogOfWarRenderPass::Register(Handle<IFogOfWarRenderer>(this));
    _registered = true;
}

void AdventureFogView::OnDisable() {
    // The exchange makes each registration end in one Unregister, even if this runs without an
    // enable before it.
    if (std::exchange(_registered, false))
        FogOfWarRenderPass::Unregister(Handle<IFogOfWarRenderer>(this));
}

void AdventureFogView::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
    Cleanup();
}

void AdventureFogView::Initialize(IAdventureMap& map) {
    _adventureMap = &map;
    // Zones take their first state from the map, so unlocks published before this call are already
    // counted; the subscription brings the later ones.
    InitializeFogZones();
    GlobalEventManager::Subscribe(*this);
}

// Works in passes that depend on each other: the bounds of all zones first, then the textures,
// then the mask's origin, and only then the matrices, which are relative to that origin.
void AdventureFogView::InitializeFogZones() {
    Cleanup();
    const MapGrid& grid = _adventureMap->Grid();
    float minHeight = FLT_MAX;
    float maxHeight = -FLT_MAX;
    for (const std::optional<GridCell>& cell : grid.GridCells()) {
        // Zone 0 means that the cell belongs to no fog zone.
        if (!cell || cell->FogZoneId() == 0)
            continue;
        const int id = cell->FogZoneId();
        auto [found, isNew] = _fogZones.try_emplace(id);
        FogZone& zone = found.value();
        if (isNew) {
            zone.Id = id;
            zone.State = _adventureMap->IsLowFogUnlocked(uint8_t(id)) ? FogState::Off : FogState::Low;
        }
        // A cell on the map's edge reaches over the mask's margin, so that the land beyond the map stays fogged.
        const Vec2Int edge(grid.SizeX() - 1, grid.SizeY() - 1);
        // On a grid 10 wide and 10 high, the cell (0, 5) becomes four entries with x from -3 to 0,
        // and the corner (0, 0) becomes sixteen.
        const Vec2Int from(cell->X() == 0 ? -MaskPadding : cell->X(), cell->Y() == 0 ? -MaskPadding : cell->Y());
        const Vec2Int to(cell->X() == edge.x ? edge.x + MaskPadding : cell->X(),
                         cell->Y() == edge.y ? edge.y + MaskPadding : cell->Y());
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x)
                zone.Cells.push_back({x, y, cell->Offset});
        zone.BoundsMin = glm::min(zone.BoundsMin, from);
        // The upper bound is exclusive: a zone of the single cell (4, 2) runs from (4, 2) to (5,
        // 3), a size of one by one.
        zone.BoundsMax = glm::max(zone.BoundsMax, to + 1);
        // Heights are taken from unlocked zones as well, so the scale does not depend on which
        // zones are still fogged.
        minHeight = std::min(minHeight, cell->Offset);
        maxHeight = std::max(maxHeight, cell->Offset);
    }

    // Starts inside out, so that the first fogged zone sets both corners. If none does, low stays
    // above high, which is how the empty case is told below.
    Vec2Int low{INT_MAX, INT_MAX};
    Vec2Int high{INT_MIN, INT_MIN};
    // Flat ground has no range of heights: it is all at the bottom of it.
    const float range = maxHeight > minHeight ? maxHeight - minHeight : 0;
    for (auto entry = _fogZones.begin(); entry != _fogZones.end(); ++entry) {
        FogZone& zone = entry.value();
        if (zone.State == FogState::Off)
            continue;
        const Vec2Int size = zone.BoundsMax - zone.BoundsMin;
        zone.Texture = std::make_shared<Texture>(
            TextureDescription{size.x, size.y, TextureFormat::Rgba8, TextureFilter::Point, TextureWrap::Clamp});
        const std::span<uint8_t> texels = zone.Texture->EditPixels();
        std::ranges::fill(texels, 0);
        for (const FogZone::Cell& cell : zone.Cells) {
            // Four bytes a texel, row by row from the zone's own corner. In a zone 3 wide that
            // starts at (4, 2), the cell (5, 3) is at (1 + 1 * 3) * 4 = 16.
            const size_t at = size_t((cell.X - zone.BoundsMin.x) + (cell.Y - zone.BoundsMin.y) * size.x) * 4;
            const float height = range > 0 ? (cell.Height - minHeight) / range : 0;
            // The first byte marks the cell as part of the zone, which CoverZones tests later. The
            // second is the height within the range: with heights from 2 to 6, a cell at 3 gives
            // 0.25 and is stored as 64.
            texels[at] = 255;
            texels[at + 1] = uint8_t(std::lround(Clamp01(height) * 255));
            texels[at + 2] = 255;
            texels[at + 3] = 255;
        }
        zone.Cells = {};
        low = glm::min(low, zone.BoundsMin);
        high = glm::max(high, zone.BoundsMax);
    }

    // With nothing fogged the mask is one clear texel.
    // The margin lets the blur spread; where zones reach past the map's edge they fill it already.
    const bool any = low.x <= high.x;
    const Vec2Int gridEnd(grid.SizeX(), grid.SizeY());
    Vec2Int origin(0);
    _maskSize = Vec2Int(1);
    if (any) {
        // On a grid 10 wide, zones from 5 to 8 get 3 texels on both sides, a mask 9 wide starting
        // at cell 2. Zones from -3 to 8 already fill the near margin, so they get 0 before and 3
        // after, a mask 14 wide.
        const Vec2Int before = glm::max(Vec2Int(0), glm::min(Vec2Int(MaskPadding), low + MaskPadding));
        const Vec2Int after = glm::max(Vec2Int(0), glm::min(Vec2Int(MaskPadding), gridEnd + MaskPadding - high));
        origin = low - before;
        _maskSize = high - low + before + after;
    }
    for (auto entry = _fogZones.begin(); entry != _fogZones.end(); ++entry) {
        FogZone& zone = entry.value();
        const Vec2Int size = zone.BoundsMax - zone.BoundsMin;
        // Places the unit quad in mask texels, the same units as the projection in DrawMask. A
        // zone starting at cell 5 in a mask starting at cell 2 is moved by 3.
        zone.Matrix = glm::scale(glm::translate(Mat4(1), Vec3(Vec2(zone.BoundsMin - origin), 0)),
                                 Vec3(float(size.x), float(size.y), 1));
    }

    for (const auto& [highId, under] : grid.HighFog()) {
        if (_adventureMap->IsHighFogUnlocked(highId))
            continue;
        std::vector<int>& zones = _highFogZones[highId];
        for (const uint8_t lowId : under.FogZoneIds)
            if (auto zone = _fogZones.find(lowId); zone != _fogZones.end()) {
                // The links go both ways: from a high zone to the low ones under it, and from each
                // low zone to all the high ones over it. A zone stays High until the last of those
                // is lifted.
                zones.push_back(lowId);
                zone.value().HighFogIds.insert(highId);
                zone.value().State = FogState::High;
            }
    }

    const TextureDescription mask{_maskSize.x, _maskSize.y, MaskFormat(), TextureFilter::Bilinear, TextureWrap::Clamp};
    _previousFogMask = std::make_shared<RenderTexture>(mask);
    _currentFogMask = std::make_shared<RenderTexture>(mask);
    _activeFogMask = std::make_shared<RenderTexture>(mask);
    const Vec3 corner = grid.OriginPosition();
    const float cell = grid.CellSize();
    _maskOrigin = origin;
    // Emptied so that CoverZones cannot blend the new layout with the coverage of an earlier one:
    // its size test fails on an empty vector.
    _zoneTexels.clear();
    // World x and z of the mask's lowest corner, then its extent along both. With cells of size 2,
    // a grid corner at 0, an origin of -3 and 14 texels, it starts at -6 and is 28 wide.
    _globalFogMaskBounds = {corner.x + cell * float(origin.x), corner.z + cell * float(origin.y),
                            cell * float(_maskSize.x), cell * float(_maskSize.y)};
    // The heights are in order as soon as one cell has a zone. Without any, they still hold their
    // FLT_MAX starting values, and zero is given instead.
    _globalFogHeightBounds = any || minHeight <= maxHeight ? Vec2(minHeight, maxHeight) : Vec2(0);
    _pixelMesh = UnitQuad();
    _requiresUpdateMask = true;
}

// Only raises flags, so several changes before the next update cost one redraw. A change during a
// fade starts the clock again.
void AdventureFogView::Changed() {
    _requiresUpdateMask = true;
    _animateMask = true;
    _maskAnimationStartTime = Time().Now();
}

void AdventureFogView::OnEvent(const UnlockLowFogZones& event) {
    for (const uint8_t id : event.ZonesId) {
        const auto zone = _fogZones.find(id);
        // A zone still under high fog is left alone here. When that fog lifts, the other handler
        // asks the map whether the low fog is gone as well.
        if (zone == _fogZones.end() || !zone->second.HighFogIds.empty())
            continue;
        _fogZones.erase(zone);
        Changed();
    }
}

void AdventureFogView::OnEvent(const UnlockHighFogZones& event) {
    for (const uint8_t highId : event.ZonesId) {
        const auto under = _highFogZones.find(highId);
        if (under == _highFogZones.end())
            continue;
        for (const int lowId : under->second) {
            auto zone = _fogZones.find(lowId);
            if (zone == _fogZones.end())
                continue;
            zone.value().HighFogIds.erase(highId);
            if (!zone->second.HighFogIds.empty())
                continue;
            // Asked of the map and not remembered here, because the event for the low zone may
            // have come while the high fog was still over it, and been passed over.
            if (_adventureMap->IsLowFogUnlocked(uint8_t(lowId)))
                _fogZones.erase(zone);
            else
                zone.value().State = FogState::Low;
            Changed();
        }
        // With the entry gone, a repeated event for the same high zone does nothing.
        _highFogZones.erase(under);
    }
}

bool AdventureFogView::UpdateGlobalMask(CommandBuffer& cmd, const FogMaskTools& tools) {
    if (!_requiresUpdateMask && !_animateMask)
        return false;
    // Leaves before the flags are lowered, so the redraw still happens once the masks exist.
    if (!_previousFogMask || !_currentFogMask || !_activeFogMask)
        return false;
    if (std::exchange(_requiresUpdateMask, false)) {
        // Coverage is mixed with the earlier one only when there is an earlier mask to fade from.
        CoverZones(_masksInitialized && _animateMask);
        if (_masksInitialized)
            std::swap(_currentFogMask, _previousFogMask);
        // After the swap, the last drawing is the previous mask, and the older texture is free to
        // be drawn over.
        DrawMask(cmd, tools);
        if (!_masksInitialized) {
            _masksInitialized = true;
            // The first drawing has nothing before it, so it serves as both ends of a fade. The
            // active mask is copied here only when no fade follows, since the fade fills it
            // otherwise.
            cmd.CopyTexture(_currentFogMask, _previousFogMask);
            if (!_animateMask)
                cmd.CopyTexture(_currentFogMask, _activeFogMask);
        }
    }
    if (!_animateMask)
        return true;
    // While the delay lasts, the start time is pulled along with the clock, so the fade begins
    // from its start once the delay has run out. The delay runs down only while a change is
    // waiting to be shown.
    if (_unlockAnimationDelay > 0) {
        _unlockAnimationDelay -= Time().DeltaTime();
        _maskAnimationStartTime = Time().Now();
    }
    // The lower limit keeps the division below valid when the settings are absent or give a time
    // of zero.
    const float duration = std::max(_settings ? _settings->TransitionDuration() : 0.f, 0.01f);
    const float t = float(Time().Now() - _maskAnimationStartTime) / duration;
    if (t >= 1) {
        cmd.CopyTexture(_currentFogMask, _activeFogMask);
        _animateMask = false;
        // The fade is over, so the coverage narrows to the new zones alone. It is passed as a
        // copy, because the next fade needs _zoneTexels again.
        SetCoverage(_zoneTexels);
        return true;
    }
    cmd.SetRenderTarget(_activeFogMask);
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    cmd.SetGlobal(FogMaskTools::PreviousMaskId, std::shared_ptr<const Texture>(_previousFogMask));
    cmd.SetGlobal(FogMaskTools::CurrentMaskId, std::shared_ptr<const Texture>(_currentFogMask));
    cmd.SetGlobal(FogMaskTools::TransitionId, t);
    cmd.DrawMesh(tools.FullscreenMesh, Mat4(1), tools.FogMaterial, FogMaskTools::TransitionPass);
    return true;
}

// Null until the coverage has been built for a mask of this size, so a reader can index the texels
// by the mask's size.
const rendering::FogCoverage* AdventureFogView::Coverage() const {
    return _coverage.Size == _maskSize && !_coverage.Texels.empty() ? &_coverage : nullptr;
}

void AdventureFogView::CoverZones(bool blendingIn) {
    std::vector<uint8_t> texels(size_t(_maskSize.x) * size_t(_maskSize.y), 0);
    for (const auto& [id, zone] : _fogZones) {
        if (zone.State == FogState::Off || !zone.Texture)
            continue;
        const std::span<const uint8_t> pixels = zone.Texture->Pixels();
        // A high zone's cells are fogged at the full density.
        const uint8_t band = zone.State == FogState::High ? rendering::FogCoverage::Deep : rendering::FogCoverage::Low;
        const Vec2Int size = zone.BoundsMax - zone.BoundsMin;
        const Vec2Int offset = zone.BoundsMin - _maskOrigin;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const Vec2Int at = offset + Vec2Int(x, y);
                const size_t texel = size_t(x + y * size.x) * 4;
                // A zone's rectangle may hold cells of other zones or of none. Their texels are 0
                // in its texture and must not be marked.
                if (texel < pixels.size() && pixels[texel] != 0 && at.x >= 0 && at.y >= 0 && at.x < _maskSize.x &&
                    at.y < _maskSize.y)
                    texels[size_t(at.x + at.y * _maskSize.x)] =
                        std::max(texels[size_t(at.x + at.y * _maskSize.x)], band);
            }
        }
    }
    std::vector<uint8_t> covered = texels;
    // While the mask before fades into this one, a texel is deep only if it is in both.
    if (blendingIn && _zoneTexels.size() == covered.size()) {
        using rendering::FogCoverage;
        for (size_t i = 0; i < covered.size(); ++i) {
            const bool deep = covered[i] == FogCoverage::Deep && _zoneTexels[i] == FogCoverage::Deep;
            // The maximum keeps a texel covered if either mask covers it, and the cap applies
            // unless both are Deep. One going from Deep to nothing is reported as High at most
            // during the fade, and as 0 after it.
            covered[i] = deep ? FogCoverage::Deep : std::min(std::max(covered[i], _zoneTexels[i]), FogCoverage::High);
        }
    }
    // The unmixed texels are kept, so that the next fade starts from what the zones cover and not
    // from a blend.
    _zoneTexels = std::move(texels);
    SetCoverage(std::move(covered));
}

void AdventureFogView::SetCoverage(std::vector<uint8_t> texels) {
    _coverage.Size = _maskSize;
    _coverage.Texels = std::move(texels);
    // Coverage hands out the same object each time, so the revision is what shows a reader that
    // the texels were replaced.
    ++_coverage.Revision;
}

void AdventureFogView::DrawMask(CommandBuffer& cmd, const FogMaskTools& tools) {
    cmd.SetRenderTarget(_currentFogMask);
    // One unit is one texel, so the zones' matrices apply unchanged.
    cmd.SetViewProjection(Mat4(1), glm::orthoLH_NO(0.f, float(_maskSize.x), 0.f, float(_maskSize.y), -1.f, 1.f));
    cmd.ClearRenderTarget({Color::Clear()});
    for (const auto& [id, zone] : _fogZones) {
        if (zone.State == FogState::Off)
            continue;
        cmd.SetGlobal(FogMaskTools::LocalMaskId, std::shared_ptr<const Texture>(zone.Texture));
        cmd.DrawMesh(_pixelMesh, zone.Matrix, tools.FogMaterial,
                     zone.State == FogState::Low ? FogMaskTools::LowFogPass : FogMaskTools::HighFogPass);
    }
    if (_settings && _settings->Blur())
        BlurMask(cmd, tools);
}

// Across into a mask of its own, then along back into the current one.
void AdventureFogView::BlurMask(CommandBuffer& cmd, const FogMaskTools& tools) {
    // Made at the first blur, and again when the current mask has another size or format.
    if (!_blurMask || _blurMask->Description() != _currentFogMask->Description())
        _blurMask = std::make_shared<RenderTexture>(_currentFogMask->Description());
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    // The blur needs a second texture because each pass reads one mask while it writes the other.
    // It ends in the current mask, where the rest of the update expects it.
    cmd.SetRenderTarget(_blurMask);
    cmd.SetGlobal(FogMaskTools::LocalMaskId, std::shared_ptr<const Texture>(_currentFogMask));
    cmd.DrawMesh(tools.FullscreenMesh, Mat4(1), tools.FogMaterial, FogMaskTools::BlurFirstPass);
    cmd.SetRenderTarget(_currentFogMask);
    cmd.SetGlobal(FogMaskTools::LocalMaskId, std::shared_ptr<const Texture>(_blurMask));
    cmd.DrawMesh(tools.FullscreenMesh, Mat4(1), tools.FogMaterial, FogMaskTools::BlurSecondPass);
}

void AdventureFogView::Cleanup() {
    _fogZones.clear();
    _highFogZones.clear();
    _previousFogMask.reset();
    _currentFogMask.reset();
    _activeFogMask.reset();
    _blurMask.reset();
    _pixelMesh.reset();
    // Makes the next drawing count as the first one, which is copied to the other masks instead of
    // being swapped with them.
    _masksInitialized = false;
}

} // namespace ember::adventure
