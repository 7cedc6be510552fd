#pragma once

#include "adventure/ecs/AdventureSystems.h"

// The generic stages of an interaction, from a tap to a verified or failed interaction with its price paid. Each
// system hands an entity on by adding the marker that the next stage watches; the kinds of entity plug their own
// systems in between.
namespace ember::adventure {

// A tap on an entity whose window is open is dropped.
class InteractionWindowLockedSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A tap that an entity's requirement refuses is dropped, and shows the entity's text if it has one.
class InteractionRequirementSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A tap made by the way display becomes a plain tap, after the lock and the requirement have had their turn.
class LogicEntityTapSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A second tap on an entity whose tooltip is open presses the tooltip, unless the entity is at work.
class DoubleTapEntitySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A tap on a decoration shows its text, or asks for the interaction when it has none.
class DecorEntityTapSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Any other tap that nobody took shows the entity's tooltip.
class DefaultEntityTapSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// An obstacle that upgrades is ready at once when asked.
class UpgradeInteractionRequestSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// So is any other obstacle but a decoration or a spawner.
class DefaultInteractionRequestSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Free work that needs no hero is verified at once.
class InteractionFreeNoHeroesSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A hero who has reached a priced entity asks whether the price can be paid: yes marks it to be taken, no fails the
// interaction with the whole price as the lack, and the hero's wait ends cancelled.
class InteractionCostVerificationSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Takes the price that was found affordable, unless the interaction failed meanwhile.
class ApplyInteractionCostSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The hero's work is done: the interaction is verified.
class LogicInteractionVerificationSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Whatever is ready without a hero and is not verified by its kind is verified here, priced or not: only heroes
// take prices.
class DefaultVerifyInteractionSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A lack of energy or gems offers energy.
class HandleLackOfResourceSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The entity takes taps again once its window has gone, however it went.
class InteractionWindowSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Late in the pass: a tooltip's request for a hero task has been read by everyone who wanted it.
class ClearAddTasksSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
