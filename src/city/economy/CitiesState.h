#pragma once

#include "base/Describe.h"

#include <memory>
#include <string>

namespace ember::city {

class CityState;

// Everything that the player has achieved in cities. In normal play it holds one record, that of the current city.
// A record's address is good for the whole session, even after its city is left behind.
class CitiesState {
public:
    static constexpr std::string_view FirstCityId = "city1";

    CitiesState();
    CitiesState(CitiesState&&) noexcept;
    CitiesState& operator=(CitiesState&&) noexcept;
    ~CitiesState();

    // In the order of unlocking.
    const std::vector<std::unique_ptr<CityState>>& States() const { return _states; }
    const std::string& CurrentCityId() const { return _currentCityId; }
    // Whether the current city's start cutscene has been played.
    bool CityStarted() const { return _cityStarted; }
    void SetCityStarted(bool started) { _cityStarted = started; }
    // Whether the player has set out to leave the current city and its end has not played through: a game quit
    // meanwhile plays the end again when it comes back.
    bool CityEnding() const { return _cityEnding; }
    void SetCityEnding(bool ending) { _cityEnding = ending; }

    bool IsCityUnlocked(std::string_view cityId) const { return Find(cityId) != nullptr; }
    // Null for a city that is not unlocked.
    const CityState* GetCityState(std::string_view cityId) const { return Find(cityId); }
    const CityState* GetCurrentCityState() const { return Find(_currentCityId); }
    // For commands. Throws for a city that is not unlocked.
    CityState& Get(std::string_view cityId);

    // Does not look for an earlier record of that id.
    CityState& Unlock(std::string cityId);
    void Complete(std::string_view cityId);
    // Takes a record out of the save.
    void Remove(const CityState& state);
    void SwitchToCity(std::string cityId) { _currentCityId = std::move(cityId); }

private:
    CityState* Find(std::string_view cityId) const;

    std::vector<std::unique_ptr<CityState>> _states;
    std::string _currentCityId{FirstCityId};
    bool _cityStarted = false;
    bool _cityEnding = false;
    DESCRIBE(CitiesState, void, _states, _currentCityId, _cityStarted, _cityEnding);

    // A finished city's quests and adventure run on until it is unloaded.
    std::vector<std::unique_ptr<CityState>> _removed;
};

} // namespace ember::city
