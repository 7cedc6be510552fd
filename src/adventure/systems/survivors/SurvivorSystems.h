#pragma once

#include "adventure/systems/MarkerSystems.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "base/Object.h"
#include "reactive/ObservableProperty.h"
#include "reactive/Subscriptions.h"

// The systems of a survivor: it waits for reach and for its fog, shows its marker, asks a hero to fetch its people
// and, once fetched, adds them to the city, all of them or none.
namespace ember::adventure {

class SurvivorInitializeSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Reached and out of the fog, it asks for its marker again.
class SurvivorBecomeReachableSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

class SurvivorFogUnlockedSystem final : public FogUnlockedMarkerSystem<AdventureSurvivor, SurvivorBrain> {};

// A tap plays the survivor's tap reaction and asks for its tooltip.
class SurvivorTapSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Opens the survivor's tooltip, whose press asks for the rescue, while the city has room; otherwise tells the player
// that it has none. Its marker hides while the tooltip is open.
class SurvivorTooltipSystem final : public BaseReactiveSystem, public IInitializeSystem, public Object {
public:
    void Initialize(IAdventureContext& context) override { BaseReactiveSystem::Initialize(context); }
    // Whether the city has room for one more: fewer citizens than its limit.
    const IObservableProperty<bool>& HasRoom() const { return _hasRoom; }

private:
    Filter* GetFilter(World& world) override;
    void Initialize(World& world) override;
    void Execute(Entity& entity) override;
    void OnDispose() override;
    void UpdateRoom();
    Task<> ShowTooltipAsync(Handle<Entity> entity, bool isPermanent, bool ignoreOther);

    ObservableProperty<bool> _hasRoom;
    Subscriptions _subscriptions;
};

class SurvivorMarkerRequirementSystem final : public MarkerRequirementSystem<AdventureSurvivor> {};

class SurvivorShowMarkerRequestSystem final : public ShowMarkerRequestSystem<AdventureSurvivor, SurvivorBrain> {};
class SurvivorShowMarkerSystem final
    : public ShowMarkerSystem<AdventureSurvivor, SurvivorBrain, ShowMarkerRequest, MarkerType::SurvivorMarker> {};
class SurvivorHideMarkerSystem final : public HideMarkerSystem<AdventureSurvivor, SurvivorBrain> {};

// A rescue asked for: a task for a hero when it stands on the way shown or others wait, else straight to its logic.
class SurvivorInteractionRequestSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Readies the rescue, while the city has room for all of its people.
class SurvivorLogicInteractionRequestSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Adds the fetched people to the city as citizens. A city that has no room for all of them takes none, and the
// survivor stays for another attempt.
class SurvivorInteractionVerifySystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// The notice that the city has no room for more people, over the survivor.
void ShowCitizensLimit(const IAdventureContext& context, const Entity& survivor);

// How many more citizens the city takes: its limit less those it has. Without a city, none.
int FreeCitizenPlaces(const IAdventureContext& context);
// True, with the refusal shown and the interaction failed, when the city has no room for all of the survivor's people:
// the hero who came for them pays nothing then.
bool RefuseSurvivorWithoutRoom(const IAdventureContext& context, Entity& survivor);

} // namespace ember::adventure
