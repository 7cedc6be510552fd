#pragma once

#include "adventure/ecs/AdventureSystems.h"

// The tooltips that a tap opens over an entity when no system of its own kind took the request first: a price, a
// plain one, or a short narrative text. Pressing the tooltip asks for the interaction. A request lives until
// `ClearShowTooltipSystem`, late in the same pass.
namespace ember::adventure {

// Drops a request whose entity is gone or whose show requirement fails.
class ShowTooltipRequirementSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// An obstacle that only talks, with neither cost nor reward, says its text.
class HandleNarrativeTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The text over the entity for a few seconds, pressing which does nothing.
class ShowNarrativeTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A price tooltip for an interaction that costs something, a plain one otherwise; an entity with nothing to show asks
// for its interaction at once.
class ShowEntityTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// An obstacle that is free again, or new, brings its open tooltip back and restarts its timer.
class RenewEntityTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

class ClearShowTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A verified interaction takes the entity's permanent tooltip away.
class RemovePermanentTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
