#pragma once

#include "adventure/ecs/AdventureSystems.h"

namespace ember::adventure {

// Now on the clock of the adventure's city, in milliseconds; 0 while the city does not run.
int64_t SimulationNow(const IAdventureContext& context);

// Once for each generator, and again once it can be reached: it starts counting the first time heroes can reach it,
// or goes on from its saved start.
class ResourceGeneratorInitializeSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A tap collects, unless the tap is on the way shown to it.
class ResourceGeneratorTapSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Every frame: the count of each generator that is filling, until it is full.
class ResourceGeneratorWorkingSystem final : public BaseAdventureSystem, public IUpdateSystem {
public:
    void Update(World& world) override;

private:
    Filter* GetFilter(World& world) override;
};

// Collects the whole ticks, once a frame, and starts counting again from now.
class ResourceGeneratorInteractionRequestSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Opens the generator's tooltip, which shows it filling and collects when pressed.
class ResourceGeneratorTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Pays what was collected, scaled to its ticks, through the rewards' stage of the interaction.
class ResourceGeneratorRewardSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
