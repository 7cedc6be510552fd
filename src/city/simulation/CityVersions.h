#pragma once

#include "city/simulation/CityList.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ember::city {

class Citizen;
class InteractableObject;

// Counts the changes to what citizens read of their city, so that a citizen who is not due can tell whether anything
// it depends on may have changed since it last looked. Each count only grows.
struct CityVersions {
    uint64_t Resources = 0;
    // Who holds or waits for which object, which runs go on, who is at work, and how many live.
    uint64_t Occupancy = 0;
    // Whatever else: the routine, the weather, the buildings.
    uint64_t World = 0;

    bool operator==(const CityVersions&) const = default;
};

// What of the rest of the city a citizen's tree reads while nothing of its own is due. Too much is only more looking.
struct CityWatches {
    static constexpr int MaxObjects = 4;
    static constexpr int MaxResources = 63;

    // Every amount in store and everything of the occupancy, looked at by their versions.
    bool Everything = false;
    // By position in the storage; the last bit stands for all positions from MaxResources on.
    uint64_t Resources = 0;
    std::array<const InteractableObject*, MaxObjects> Objects{};
    int ObjectCount = 0;

    void Watch(const InteractableObject& object) {
        if (std::find(Objects.begin(), Objects.begin() + ObjectCount, &object) != Objects.begin() + ObjectCount)
            return;
        if (ObjectCount == MaxObjects)
            Everything = true;
        else
            Objects[ObjectCount++] = &object;
    }
    // A position of none stands for all.
    void WatchResource(int position) {
        Resources |= uint64_t{1} << (position >= 0 && position < MaxResources ? position : MaxResources);
    }

    bool operator==(const CityWatches&) const = default;
};

// The citizens to wake when one thing changes. Each citizen keeps itself listed for as long as it watches the thing.
class CityWatchers {
public:
    void Add(Citizen& citizen) { _citizens.Add(&citizen); }
    void Remove(Citizen& citizen) { _citizens.Remove(&citizen, /*dontCareAboutOrdering=*/true); }
    void WakeAll() const;

private:
    CityList<Citizen*> _citizens{4};
};

} // namespace ember::city
