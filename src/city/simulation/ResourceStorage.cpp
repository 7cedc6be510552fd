/*
 * Keeps two lists in step by position: the amount held of each resource and the total gained of
 * it. Callers name a resource by its configuration pointer, which IndexOf turns into a position.
 * Add, Set and Take change an amount, raise the update flag and finish in NoteChange, which moves
 * the version on and wakes the watchers. SetState replaces both lists and moves the version, but
 * leaves the flag and the watchers alone.
 */
#include "city/simulation/ResourceStorage.h"

#include "base/Error.h"
#include "city/config/CityConfig.h"
#include "city/config/CityResourceConfig.h"

namespace ember::city {

CityResource::State CityResource::GetState() const {
    return {Config ? Config->Guid() : std::string(), Count};
}

ResourceStorage::ResourceStorage(const CityConfig& config) : _config(config) {
    // Entries take the order of the configuration, and a resource listed twice still gets one
    // entry.
    for (const CityResourceConfig* resource : config.Resources())
        IndexOrAppend(resource);
}

bool ResourceStorage::Has(const CityResource& resource) const {
    if (resource.Count < BigDouble::Epsilon)
        return true;
    const int index = IndexOf(resource.Config);
    return index >= 0 && _resources[index].Count >= resource.Count;
}

bool ResourceStorage::HasAll(const CityList<CityResource>& resources) const {
    // Each amount is compared on its own, and an empty list is met.
    return std::ranges::all_of(resources, [this](const CityResource& resource) { return Has(resource); });
}

CityResource ResourceStorage::Check(const CityResourceConfig* config) const {
    const int index = IndexOf(config);
    return index >= 0 ? _resources[index] : CityResource{};
}

bool ResourceStorage::Remove(const CityResource& resource) {
    return resource.Count < BigDouble::Epsilon || Take(resource);
}

void ResourceStorage::Add(const CityResource& resource) {
    if (resource.Count < BigDouble::Epsilon)
        return;
    const int index = IndexOrAppend(resource.Config);
    _resources[index].Count += resource.Count;
    // Only the total of gains grows here; Take lowers the held amount and leaves this total as it
    // was.
    _resourcesStat[index] += resource.Count;
    _updateRequired = true;
    NoteChange(index);
}

void ResourceStorage::Set(const CityResource& resource) {
    const int index = IndexOrAppend(resource.Config);
    // The total moves by the difference, so this must run before the held amount is overwritten.
    // Holding 10 with a total of 30, a set to 4 leaves a total of 24.
    _resourcesStat[index] += resource.Count - _resources[index].Count;
    _resources[index].Count = resource.Count;
    _updateRequired = true;
    NoteChange(index);
}

std::optional<CityResource> ResourceStorage::Get(const CityResourceConfig* config, uint64_t count) {
    // Going through float rounds large counts: 16777217 becomes 16777216. The rounded amount is
    // both what is taken and what is returned.
    const CityResource wanted{config, BigDouble(static_cast<float>(static_cast<double>(count)))};
    return Take(wanted) ? std::optional(wanted) : std::nullopt;
}

CityResource ResourceStorage::Resolve(const CityResource::State& saved) const {
    for (const CityResourceConfig* resource : _config.Resources()) {
        if (resource->Guid() == saved.Identifier)
            return {resource, saved.Count};
    }
    throw InvalidDataError("Resource with id {} not found", saved.Identifier);
}

ResourceStorage::State ResourceStorage::GetState() const {
    State state;
    for (const CityResource& resource : _resources)
        state.Resources.push_back(resource.GetState());
    state.ResourcesStat.assign(_resourcesStat.begin(), _resourcesStat.end());
    return state;
}

void ResourceStorage::SetState(const State& state) {
    // Tested before the lists are cleared, so a mismatch leaves the storage as it was. The two
    // lists are read by the same index and must be equally long.
    if (state.ResourcesStat.size() != state.Resources.size()) {
        throw InvalidDataError("Resource totals count ({}) isn't equal to resources count ({})",
                               state.ResourcesStat.size(), state.Resources.size());
    }
    _resources.Clear();
    _resourcesStat.Clear();
    ++_version;
    for (const CityResource::State& saved : state.Resources)
        _resources.Add(Resolve(saved));
    _resourcesStat.AddRange(state.ResourcesStat);
}

CityWatchers& ResourceStorage::Watchers(int position) {
    const auto all = static_cast<size_t>(CityWatches::MaxResources);
    if (_watchers.size() <= all)
        _watchers.resize(all + 1);
    // Positions from 0 to MaxResources - 1 have a slot each; others share the last one. The vector
    // grows once, on the first call, so references handed out later stay valid.
    return _watchers[position >= 0 && static_cast<size_t>(position) < all ? static_cast<size_t>(position) : all];
}

void ResourceStorage::NoteChange(int index) {
    ++_version;
    if (_watchers.empty())
        return;
    Watchers(index).WakeAll();
    Watchers(-1).WakeAll();
}

int ResourceStorage::IndexOf(const CityResourceConfig* config) const {
    const auto found = std::ranges::find(_resources, config, &CityResource::Config);
    return found == _resources.end() ? -1 : static_cast<int>(found - _resources.begin());
}

int ResourceStorage::IndexOrAppend(const CityResourceConfig* config) {
    if (const int index = IndexOf(config); index >= 0)
        return index;
    // Both lists grow together, or a position would mean different resources in each.
    _resources.Add({config, {}});
    _resourcesStat.Add({});
    return _resources.Count() - 1;
}

bool ResourceStorage::Take(const CityResource& resource) {
    const int index = IndexOf(resource.Config);
    // This refusal keeps the held amount from falling below zero.
    if (index < 0 || _resources[index].Count < resource.Count)
        return false;
    _resources[index].Count -= resource.Count;
    _updateRequired = true;
    NoteChange(index);
    return true;
}

} // namespace ember::city
