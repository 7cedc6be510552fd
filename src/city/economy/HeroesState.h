#pragma once

#include "base/Describe.h"
#include "base/Numeric.h"
#include "base/OrderedMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace ember::city {

struct HeroShardState {
    int Total = 0;
    int Spent = 0;
    DESCRIBE(HeroShardState, void, Total, Spent);

    // What is left to spend. A save is outside input: a record that has spent more than it got has nothing left,
    // and one whose difference does not fit has the most.
    int Current() const {
        return static_cast<int>(std::clamp<int64_t>(int64_t{Total} - Spent, 0, std::numeric_limits<int>::max()));
    }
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
