/*
 * Numbers the kinds of pooled effect and describes them by name; a new kind has to be entered in
 * both the enum and the describe list.
 */
#pragma once

#include "base/Describe.h"

namespace ember::adventure {

// The pooled effects of the adventure map.
enum class VfxEffectType : int32_t {
    None = 0,
    Snow = 1,
    SnowIce = 2,
    SnowWood = 3,
    SnowBush = 4,
    SnowMetal = 5,
    Highlight = 6,
    SelectedEntity = 7,
    HighlightPermanent = 8,
    Wind = 9,
};
DESCRIBE_ENUM(VfxEffectType, None, Snow, SnowIce, SnowWood, SnowBush, SnowMetal, Highlight, SelectedEntity,
              HighlightPermanent, Wind);

} // namespace ember::adventure
