/*
 * Owns the player's city records and finds them by id with a linear search.
 */
#include "city/economy/CitiesState.h"

#include "city/economy/CityState.h"

namespace ember::city {

// Defaulted here, where CityState is a complete type, as unique_ptr needs in order to destroy
// records.
CitiesState::CitiesState() = default;
CitiesState::CitiesState(CitiesState&&) noexcept = default;
CitiesState& CitiesState::operator=(CitiesState&&) noexcept = default;
CitiesState::~CitiesState() = default;

CityState* CitiesState::Find(std::string_view cityId) const {
    for (const auto& state : _states) {
        // With two records of one id, the earlier wins.
        if (state && state->ID() == cityId)
            return state.get();
    }
    return nullptr;
}

CityState& CitiesState::Get(std::string_view cityId) {
    if (CityState* state = Find(cityId))
        return *state;
    throw InvalidOperationError("City {} is not unlocked.", cityId);
}

CityState& CitiesState::Unlock(std::string cityId) {
    return *_states.emplace_back(std::make_unique<CityState>(std::move(cityId)));
}

void CitiesState::Complete(std::string_view cityId) {
    Get(cityId).SetComplete();
}

void CitiesState::Remove(const CityState& state) {
    const auto found = std::ranges::find(_states, &state, &std::unique_ptr<CityState>::get);
    if (found == _states.end())
        return;
    // Moving the pointer out first keeps the record alive at its address; the erase then destroys
    // only an empty pointer.
    _removed.push_back(std::move(*found));
    _states.erase(found);
}

} // namespace ember::city
