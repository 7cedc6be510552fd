#pragma once

#include "adventure/ui/VfxEffectType.h"
#include "base/OrderedMap.h"
#include "engine/Math.h"
#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"

namespace ember::inline engine {
class Template;
}

namespace ember::adventure {

using VfxEffectsDictionary = OrderedMap<VfxEffectType, AssetRef<Template>>;

// The adventure map's effects as authored: a template for each kind, and how a highlighted object pulses.
class VfxConfig final : public session::ConfigBase {
public:
    const VfxEffectsDictionary& VfxEffects() const { return _vfxEffects; }
    Color HighlightColorStart() const { return _highlightColorStart; }
    Color HighlightColorEnd() const { return _highlightColorEnd; }
    // Seconds from one colour to the other.
    float HighlightDuration() const { return _highlightDuration; }
    // Seconds that a selected object stays highlighted.
    float HighlightSelectionDuration() const { return _highlightSelectionDuration; }

private:
    VfxEffectsDictionary _vfxEffects;
    Color _highlightColorStart{1, 1, 1, 1};
    Color _highlightColorEnd{0, 1, 1, 1};
    float _highlightDuration = 1;
    float _highlightSelectionDuration = 2;
    DESCRIBE(VfxConfig, ConfigBase, _vfxEffects, _highlightColorStart, _highlightColorEnd, _highlightDuration,
             _highlightSelectionDuration);
};

// The same, as the running adventure reads it.
struct VfxRuntimeConfig {
    VfxRuntimeConfig() = default;
    explicit VfxRuntimeConfig(const VfxConfig& config)
        : Effects(config.VfxEffects()),
          HighlightColorStart(config.HighlightColorStart()),
          HighlightColorEnd(config.HighlightColorEnd()),
          HighlightDuration(config.HighlightDuration()),
          HighlightSelectionDuration(config.HighlightSelectionDuration()) {}

    VfxEffectsDictionary Effects;
    Color HighlightColorStart{1, 1, 1, 1};
    Color HighlightColorEnd{0, 1, 1, 1};
    float HighlightDuration = 1;
    float HighlightSelectionDuration = 2;
};

} // namespace ember::adventure
