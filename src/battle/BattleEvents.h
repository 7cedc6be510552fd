#pragma once

#include "base/Handle.h"

#include <cstdint>

namespace ember::battle {

class CharacterBase;
class FieldSlot;
struct HeroData;

// How one attempt of a battle ended. `None` and `Replay` make the city root play it again.
enum class BattleResult : int32_t { None = 0, Win = 1, Lose = 2, Replay = 3, Exit = 4 };

// The fight has taken the city's place; the city root freezes until `BattleFinishedEvent`.
struct BattleStartedEvent {};
struct BattleFinishedEvent {};
// A win has paid its rewards. Whatever the fight was for is settled before the frame ends, so that no save holds the
// rewards and a foe that can be beaten for them again.
struct BattleWonEvent {};

// Hero data travel by address: every event of one fight points into its `BattleContext`.
struct RequestSelectHeroEvent {
    const HeroData* Hero = nullptr;
};
struct RequestDeselectHeroEvent {
    const HeroData* Hero = nullptr;
};
struct RequestSelectToSlotEvent {
    FieldSlot* Slot = nullptr;
};
struct HeroSelectedEvent {
    const HeroData* Hero = nullptr;
};
struct HeroDeselectedEvent {
    const HeroData* Hero = nullptr;
};
// For heroes and enemies alike.
struct HeroHealthChangedEvent {
    Handle<CharacterBase> Hero;
    float OldH = 0;
    float NewH = 0;
};
struct StartBattleButtonEvent {};

} // namespace ember::battle
