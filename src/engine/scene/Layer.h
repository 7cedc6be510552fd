#pragma once

#include "base/Describe.h"

#include <initializer_list>

namespace ember::inline base {
class JsonValue;
}

namespace ember::inline engine {

// What cameras and ray casts tell objects apart by.
enum class Layer : uint8_t {
    Default,
    UI,
    WorldUI,
    Surface,
    Interactable,
    Effects,
    Roof,
    IndoorObjects,
    CityClickable,
    BattleGround,
    BattleHero,
    BattleEnemy,
    // Where a cutscene puts what it hides; no world camera draws it.
    CutsceneHidden
};
DESCRIBE_ENUM(Layer, Default, UI, WorldUI, Surface, Interactable, Effects, Roof, IndoorObjects, CityClickable,
              BattleGround, BattleHero, BattleEnemy, CutsceneHidden);

// A set of layers. Content writes a list of names, or "Everything".
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : _bits(1u << static_cast<int>(layer)) {}
    constexpr LayerMask(std::initializer_list<Layer> layers) {
        for (const Layer layer : layers)
            _bits |= LayerMask(layer)._bits;
    }
    static constexpr LayerMask Everything() { return ~LayerMask(); }

    constexpr bool Contains(Layer layer) const { return (_bits & LayerMask(layer)._bits) != 0; }
    constexpr LayerMask operator~() const { return FromBits(~_bits); }
    constexpr LayerMask operator|(LayerMask other) const { return FromBits(_bits | other._bits); }
    constexpr LayerMask operator&(LayerMask other) const { return FromBits(_bits & other._bits); }
    bool operator==(const LayerMask&) const = default;

    bool ReadContent(const JsonValue& json);

private:
    static constexpr LayerMask FromBits(uint32_t bits) {
        LayerMask mask;
        mask._bits = bits;
        return mask;
    }

    uint32_t _bits = 0;
};

} // namespace ember::inline engine
