#pragma once

#include "base/Describe.h"
#include "base/Numeric.h"
#include "base/OrderedMap.h"

#include <string>

namespace ember::city {

struct HeroShardState {
    int Total = 0;
    int Spent = 0;
    DESCRIBE(HeroShardState, void, Total, Spent);

    int Current() const { return WrappingSubtract(Total, Spent); }
};

// The player's hero shards, which travel from city to city. The heroes themselves live in the simulation.
struct HeroesState {
    // How many random draws in a row have given a hero that the player already had shards of.
    int GuaranteedCounter = 0;
    // By the hero's guid.
    OrderedMap<std::string, HeroShardState> Shards;
    DESCRIBE(HeroesState, void, GuaranteedCounter, Shards);

    // Null for a hero with no entry.
    const HeroShardState* TryGetShard(const std::string& heroGuid) const {
        const auto found = Shards.find(heroGuid);
        return found == Shards.end() ? nullptr : &found->second;
    }

    int GetShardsSumTotal() const {
        int sum = 0;
        for (const auto& [hero, shards] : Shards)
            sum = WrappingAdd(sum, shards.Total);
        return sum;
    }
};

} // namespace ember::city
