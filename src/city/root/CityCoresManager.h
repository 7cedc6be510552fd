#pragma once

#include "base/Handle.h"
#include "session/IManager.h"

#include <string_view>
#include <vector>

namespace ember::city {

class CityCore;

// The cities that are loaded or loading. A root enters itself when it is made, and leaves when it is disposed.
class CityCoresManager final : public session::IManager {
public:
    // In place of an earlier root of the same city.
    void Add(CityCore& cityCore);
    void Remove(const CityCore& cityCore);

    // Both give an empty handle when there is none. One city is loaded at a time, so the first is the current one.
    Handle<CityCore> TryGet(std::string_view cityId) const;
    Handle<CityCore> TryGetFirst() const;

    void Dispose() override;

private:
    std::vector<CityCore*> _cityCores;
    bool _disposed = false;
};

} // namespace ember::city
