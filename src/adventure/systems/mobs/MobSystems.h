#pragma once

#include "adventure/systems/MarkerSystems.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "base/Object.h"
#include "battle/BattleEvents.h"

// The systems of a creature on the map: its marker, its battle tooltip's request, and the battle that the city's
// heroes fight against it. No hero walks to a creature: asked for while other work is queued, it takes its turn as a
// task that needs no hero. A win verifies its interaction, so the outcome pays and removes it; a loss or an exit
// leaves it to be fought again.
namespace ember::adventure {

class MobLogicInteractionRequestSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

class MobInitializeSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

class MobFogUnlockedSystem final : public FogUnlockedMarkerSystem<AdventureMob, MobBrain> {};

// A tap plays the creature's tap reaction and asks for its battle tooltip, or presses the one that is open.
class MobTapSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Opens the battle tooltip, whose press asks for the fight. Its marker hides while the tooltip is open.
class MobTooltipSystem final : public BaseReactiveSystem, public Object {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    Task<> ShowTooltipAsync(Handle<Entity> entity, bool isPermanent, bool ignoreOther);
};

class MobMarkerRequirementSystem final : public MarkerRequirementSystem<AdventureMob> {};

class MobShowMarkerRequestSystem final : public ShowMarkerRequestSystem<AdventureMob, MobBrain> {};
class MobShowMarkerSystem final : public ShowMarkerSystem<AdventureMob, MobBrain, ShowMarker, MarkerType::MobMarker> {};
class MobHideMarkerSystem final : public HideMarkerSystem<AdventureMob, MobBrain> {};

class MobInteractionRequestSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Starts the battle of a verified creature, once. The win's rewards are paid long before the battle returns, so the
// creature is recorded as going in that frame: a restart in between removes it rather than offer it again.
class MobStartBattleSystem final : public BaseReactiveSystem,
                                   public Object,
                                   public ISubscriber<battle::BattleWonEvent> {
public:
    // The energy part of the creature's price: that of the first item price that asks for energy.
    static int GetEnergyCost(const Entity& entity);

private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    Task<> BattleAsync(Handle<Entity> entity);
    void OnEvent(const battle::BattleWonEvent& event) override;

    Handle<Entity> _fighting;
};

class MobFinishBattleSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
