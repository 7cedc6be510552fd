#pragma once

#include "adventure/systems/MarkerSystems.h"
#include "adventure/systems/survivors/SurvivorComponents.h"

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

class SurvivorFogUnlockedSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

class SurvivorMarkerRequirementSystem final : public MarkerRequirementSystem<AdventureSurvivor> {
public:
    SurvivorMarkerRequirementSystem();
    ~SurvivorMarkerRequirementSystem() override;
};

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

} // namespace ember::adventure
