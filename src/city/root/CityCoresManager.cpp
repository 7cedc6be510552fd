/*
 * Keeps a plain list of pointers to city roots, which it does not own, and finds them by city id
 * in the order they were added.
 */
#include "city/root/CityCoresManager.h"

#include "city/root/CityCore.h"

namespace ember::city {

void CityCoresManager::Add(CityCore& cityCore) {
    if (_disposed)
        return;
    // With no earlier root TryGet gives null, which matches no entry, so nothing is erased.
    std::erase(_cityCores, TryGet(cityCore.CityId()).Get());
    _cityCores.push_back(&cityCore);
}

void CityCoresManager::Remove(const CityCore& cityCore) {
    std::erase(_cityCores, &cityCore);
}

Handle<CityCore> CityCoresManager::TryGet(std::string_view cityId) const {
    for (CityCore* core : _cityCores) {
        if (core->CityId() == cityId)
            return core;
    }
    return nullptr;
}

Handle<CityCore> CityCoresManager::TryGetFirst() const {
    return _cityCores.empty() ? nullptr : _cityCores.front();
}

void CityCoresManager::Dispose() {
    _disposed = true;
    _cityCores.clear();
}

} // namespace ember::city
