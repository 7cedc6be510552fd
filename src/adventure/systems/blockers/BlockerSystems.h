#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/ecs/AdventureSystems.h"
#include "adventure/systems/RequirementChanges.h"

// Obstacles cleared by paying their slots in a popup, with the list of those that can be completed now.
namespace ember::adventure {

struct BlockerBrain;

namespace BlockerRules {

// Whether the obstacle can be completed now: its requirement holds, and every slot is paid or could be paid at once.
// Alternative prices do not count.
bool IsReady(const IAdventureContext& context, const BlockerBrain& brain);

} // namespace BlockerRules

// A hero sent to the obstacle has reached it: the popup opens.
class BlockerLogicInteractionRequestSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Once for each obstacle: its brain, with its saved slots, and its tooltip or its wait to be reached.
class BlockerInitializeSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A tap opens the popup of an obstacle that heroes can reach, and the tooltip of one they cannot.
class BlockerTapSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Keeps the reachable obstacles' readiness, and the context's list of those that are ready, current.
class BlockerWorkingSystem final : public BaseReactiveSystem, public RequirementChangesSubscriber {
public:
    const std::vector<int>& ReadyBlockers() const { return _readyBlockers; }

private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    void OnDispose() override;
    // Looks again at every reachable obstacle.
    void OnRequirementsMayChange() override;

    // Whether it is ready.
    bool UpdateBlocker(Entity& entity);

    std::vector<int> _readyBlockers;
};

// An obstacle that heroes cannot reach yet loses its tooltip while its tooltip's requirement fails; a tap on empty
// ground takes the first such tooltip away.
class BlockerReachableSystem final : public BaseReactiveSystem, public ISubscriber<TapEvent> {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    void OnEvent(const TapEvent& event) override;
};

// Opens the obstacle's tooltip with its ready mark; pressed, it opens the popup of a reachable obstacle, or queues a
// hero for it while heroes have work.
class BlockerTooltipSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Opens the obstacle's popup, whose slots the player pays; completed, it asks for the interaction.
class BlockerUiSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The popup's completion asks for the interaction: a hero goes when one was asked for or is on the way, otherwise a
// reachable obstacle is ready at once.
class BlockerInteractionRequestSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A ready obstacle is verified by its kind: its slots were paid in the popup.
class BlockerInteractionVerifySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Last of the pass: a deleted obstacle lets its readiness go.
class BlockerReleaseSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
