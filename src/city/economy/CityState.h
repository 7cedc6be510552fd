#pragma once

#include "adventure/AdventureState.h"
#include "city/economy/CityRewardBase.h"
#include "city/economy/HeroesState.h"
#include "city/simulation/CitySnapshot.h"
#include "quests/QuestsState.h"
#include "shop/GachasState.h"

namespace ember::city {

// What is saved of one city. Only commands have it writable.
class CityState {
public:
    using SimulationRewardList = std::vector<std::shared_ptr<ISimulationReward>>;

    CityState() = default;
    explicit CityState(std::string id) : _id(std::move(id)) {}

    const std::string& ID() const { return _id; }
    bool IsComplete() const { return _isComplete; }
    void SetComplete() { _isComplete = true; }

    // False until the city is first saved; it is then begun from its configuration.
    bool HasState() const { return !_state.Buildings.empty(); }
    const CitySnapshot& State() const { return _state; }
    void SetState(CitySnapshot state) { _state = std::move(state); }
    const PreviousCitySimulationState& PreviousState() const { return _previousState; }

    // Granted while the city was not running, oldest first.
    const SimulationRewardList& SimulationRewards() const { return _simulationRewards; }
    SimulationRewardList& SimulationRewards() { return _simulationRewards; }

    const quests::QuestsState& GetQuestsState() const { return _quests; }
    quests::QuestsState& GetQuestsState() { return _quests; }
    const HeroesState& GetHeroesState() const { return *_heroesState; }
    HeroesState& GetHeroesState() { return *_heroesState; }
    const shop::GachasState& GetGachasState() const { return _gachasState; }
    shop::GachaState& GetGachaState(std::string_view id) { return _gachasState.Get(id); }
    // The one part that is changed outside commands.
    adventure::AdventureState& GetAdventureState() const { return _adventureState; }

    // Takes over the shards themselves, not a copy: until the previous record is gone, a shard given through
    // either is seen through both. The heroes are taken as that city was last saved.
    void TransferCityProgress(const CityState& previous) {
        _heroesState = previous._heroesState;
        _previousState.UnlockedHeroes = previous._state.Heroes.UnlockedHeroes;
    }

private:
    std::string _id;
    bool _isComplete = false;
    CitySnapshot _state;
    PreviousCitySimulationState _previousState;
    quests::QuestsState _quests;
    SimulationRewardList _simulationRewards;
    mutable adventure::AdventureState _adventureState;
    // Never null: a null in the file keeps this one.
    std::shared_ptr<HeroesState> _heroesState = std::make_shared<HeroesState>();
    shop::GachasState _gachasState;
    DESCRIBE(CityState, void, _id, _isComplete, _state, _previousState, _quests, _simulationRewards, _adventureState,
             _heroesState, _gachasState);
};

} // namespace ember::city
