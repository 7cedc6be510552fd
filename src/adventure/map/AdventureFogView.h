#pragma once

#include "adventure/AdventureEvents.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"
#include "rendering/FogOfWar.h"

#include <climits>
#include <set>

namespace ember::inline engine {
class Mesh;
class Texture;
} // namespace ember::inline engine

namespace ember::adventure {

class IAdventureMap;

// Draws the map's fog zones into the mask that the fog-of-war pass lays over the land: a small texture for each zone
// still fogged, redrawn into one mask for the whole map when a zone changes, with the old mask blended into the new
// one over the settings' transition time. One texel is one cell. The map makes it from a template, as its child, and
// starts it with itself; while enabled it is one of the pass's sources.
class AdventureFogView final : public Component,
                               public rendering::IFogOfWarRenderer,
                               public ISubscriber<UnlockLowFogZones, UnlockHighFogZones> {
public:
    enum class FogState { Off = 0, Low = 1, High = 2 };

    struct FogZone {
        std::shared_ptr<ember::Texture> Texture;
        struct Cell {
            int X;
            int Y;
            float Height;
        };
        // Only until the texture is made.
        std::vector<Cell> Cells;
        std::set<int> HighFogIds;
        // Inclusive, and exclusive.
        Vec2Int BoundsMin{INT_MAX, INT_MAX};
        Vec2Int BoundsMax{INT_MIN, INT_MIN};
        int Id = 0;
        FogState State = FogState::Low;
        Mat4 Matrix{1};
    };

    void Initialize(IAdventureMap& map);
    // Holds the next change of the mask back by that long.
    void DelayNextUnlockAnimation(float delay) { _unlockAnimationDelay = delay; }

    const OrderedMap<int, FogZone>& FogZones() const { return _fogZones; }
    // The mask's size in texels.
    Vec2Int MaskSize() const { return _maskSize; }

    // IFogOfWarRenderer
    const rendering::FogOfWarSettings* Settings() const override { return _settings; }
    std::shared_ptr<RenderTexture> CurrentFogMask() const override { return _currentFogMask; }
    std::shared_ptr<RenderTexture> GlobalFogMask() const override { return _activeFogMask; }
    Vec4 GlobalFogMaskBounds() const override { return _globalFogMaskBounds; }
    Vec2 GlobalFogHeightBounds() const override { return _globalFogHeightBounds; }
    bool UpdateGlobalMask(CommandBuffer& cmd, const rendering::FogMaskTools& tools) override;
    const rendering::FogCoverage* Coverage() const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEvent(const UnlockLowFogZones& event) override;
    void OnEvent(const UnlockHighFogZones& event) override;

    void InitializeFogZones();
    void Changed();
    void DrawMask(CommandBuffer& cmd, const rendering::FogMaskTools& tools);
    void BlurMask(CommandBuffer& cmd, const rendering::FogMaskTools& tools);
    void CoverZones(bool blendingIn);
    void SetCoverage(std::vector<uint8_t> texels);
    void Cleanup();

    const rendering::FogOfWarSettings* _settings = nullptr;
    DESCRIBE(AdventureFogView, Component, _settings);

    OrderedMap<int, FogZone> _fogZones;
    OrderedMap<int, std::vector<int>> _highFogZones;
    bool _registered = false;
    IAdventureMap* _adventureMap = nullptr;
    std::shared_ptr<Mesh> _pixelMesh;
    std::shared_ptr<RenderTexture> _previousFogMask;
    std::shared_ptr<RenderTexture> _currentFogMask;
    std::shared_ptr<RenderTexture> _activeFogMask;
    std::shared_ptr<RenderTexture> _blurMask;
    double _maskAnimationStartTime = 0;
    bool _masksInitialized = false;
    bool _requiresUpdateMask = false;
    bool _animateMask = false;
    float _unlockAnimationDelay = 0;
    Vec2Int _maskSize{0, 0};
    Vec2Int _maskOrigin{0, 0};
    // The texels that the zones of the last mask drawn cover, and what the fog pass is told: those, and while the
    // last mask is blended in, those of the mask before it as well.
    std::vector<uint8_t> _zoneTexels;
    rendering::FogCoverage _coverage;
    Vec4 _globalFogMaskBounds{0};
    Vec2 _globalFogHeightBounds{0};
};

} // namespace ember::adventure
