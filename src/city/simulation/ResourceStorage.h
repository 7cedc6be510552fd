#pragma once

#include "city/simulation/CityList.h"
#include "city/simulation/CityResource.h"
#include "city/simulation/CityVersions.h"

#include <optional>
#include <vector>

namespace ember::city {

class CityConfig;

// What the city holds of each resource, and what it has gained of it in all. Amounts below BigDouble::Epsilon count
// as nothing: they are always held, and neither taken nor added.
class ResourceStorage {
public:
    struct State {
        std::vector<CityResource::State> Resources;
        std::vector<BigDouble> ResourcesStat;
        DESCRIBE(State, void, OmitZeros, Resources, ResourcesStat);
    };

    // Starts with nothing of each of the city's resources.
    explicit ResourceStorage(const CityConfig& config);

    const CityList<CityResource>& Resources() const { return _resources; }
    // The gained totals, index for index with Resources.
    const CityList<BigDouble>& ResourcesStat() const { return _resourcesStat; }

    bool Has(const CityResource& resource) const;
    bool HasAll(const CityList<CityResource>& resources) const;
    // What is held of a resource; the empty value for one the storage does not keep.
    CityResource Check(const CityResourceConfig* config) const;

    bool Remove(const CityResource& resource);
    void Add(const CityResource& resource);
    void Set(const CityResource& resource);
    // Takes a whole number of units, in single precision, if that many are held.
    std::optional<CityResource> Get(const CityResourceConfig* config, uint64_t count);

    // Whether anything has changed since the city last looked: somebody may be waiting for it.
    bool UpdateRequired() const { return _updateRequired; }
    // Counts the changes, so that whoever reads an amount can tell whether it may differ.
    uint64_t Version() const { return _version; }
    // Minus one for a resource without an entry.
    int PositionOf(const CityResourceConfig* config) const { return IndexOf(config); }
    // Those to wake when the entry at the position changes; past the last, or at none, when any changes.
    CityWatchers& Watchers(int position);
    void ClearUpdateRequired() { _updateRequired = false; }

    // The amount that a save describes. Throws the invalid-data error for a resource that the storage does not keep.
    CityResource Resolve(const CityResource::State& saved) const;

    State GetState() const;
    void SetState(const State& state);
    static bool ValidateEquality(const ResourceStorage& a, const ResourceStorage& b);

private:
    int IndexOf(const CityResourceConfig* config) const;
    void NoteChange(int index);
    int IndexOrAppend(const CityResourceConfig* config);
    bool Take(const CityResource& resource);

    const CityConfig& _config;
    CityList<CityResource> _resources;
    CityList<BigDouble> _resourcesStat;
    bool _updateRequired = false;
    uint64_t _version = 0;
    std::vector<CityWatchers> _watchers; // by position, then one for all
};

} // namespace ember::city
