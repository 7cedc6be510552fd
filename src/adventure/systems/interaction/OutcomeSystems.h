#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/ecs/AdventureSystems.h"

// What a verified interaction does: its news, a timed process, the rewards and their show, the entity's upgrade or
// removal with its destroy animation, a cooldown, and the small steps that follow.
namespace ember::adventure {

// Tells the bus of the interaction, once: the end of its process says nothing again.
class InteractionVerifySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;

    EntityEvent _event{EntityEvent::TypeId::Interaction, {}};
};

// Work that takes time runs as a timed process first; its end verifies the entity again.
class HandleInteractionProcessSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Draws the loot and marks it to be paid, scaled to the energy that the hero spent.
class GiveRewardSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// An upgradable entity makes its next one, saved at once, on its own cells.
class UpgradeMapEntitySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Every verified entity that is neither in a process nor waiting for a hero leaves play: it is recorded as gone,
// takes no more taps, and is either taken off the map at once or handed to its destroy animation.
class DestroyMapEntitySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;

    EntityEvent _event{EntityEvent::TypeId::Removed, {}};
};

// A verified entity with a cooldown starts it as a timed process; one that leaves play starts none.
class StartCooldownSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The reward's show is not waited for.
class RunForgetAnimationSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Plays the entity out: waits for what it must, plays its destroy reaction and the upgrade's creation, takes it off
// the map and only then marks it for deletion, however the wait ends.
class DestroyMapEntityAnimationSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Shows the next entity of an upgrade once the old one has played out.
class CompleteUpgradeMapEntitySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The reward counts as shown after its delay.
class WaitShowingRewardSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

class RunUseMultipleEntityAnimationSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The icons of the rewards fly from where they were won.
class FlyRewardsSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Pays the rewards once no hero is at work on the entity any more, and has the city saved.
class ApplyInteractionRewardsSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Brings the camera to the entity that the way display points at.
class FocusEntitySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A deleted entity that holds back high fog lifts it.
class UnlockHighFogSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Remembers where the heroes last worked.
class EntityPostInteractionSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Plays the effect that the way display asks for on an entity, turned along its direction on the ground.
class PlayVfxEffectSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
