#pragma once

#include "adventure/ecs/IComponent.h"
#include "base/Task.h"
#include "engine/assets/AssetRef.h"

namespace ember::battle {
class BattleConfig;
}

namespace ember::adventure {

class WorldArrowModel;
class WorldTooltipModel;

// A creature on the map, and the battle that its heroes must win against it.
struct AdventureMob final : ISerializableComponent {
    AssetRef<battle::BattleConfig> BattleConfig;
    DESCRIBE(AdventureMob, ISerializableComponent, BattleConfig);
};

// What a creature shows of itself while it waits.
struct MobBrain final : IComponent {
    std::shared_ptr<WorldTooltipModel> TooltipModel;
    std::shared_ptr<WorldArrowModel> MarkerModel;
};

// Its battle runs.
struct MobBattle final : IComponent {
    TaskCompletionSource<bool> CompletionSource;
};

// Its battle has ended; won when `Success`.
struct MobBattleResult final : IComponent {
    explicit MobBattleResult(bool success) : Success(success) {}
    bool Success;
};

} // namespace ember::adventure
