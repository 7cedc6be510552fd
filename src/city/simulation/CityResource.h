#pragma once

#include "base/Describe.h"
#include "foundation/BigDouble.h"

#include <string>

namespace ember::city {

class CityResourceConfig;

// An amount of one resource. The empty value names no resource.
struct CityResource {
    struct State {
        std::string Identifier;
        BigDouble Count;
        DESCRIBE(State, void, OmitZeros, Identifier, Count);
    };

    const CityResourceConfig* Config = nullptr;
    BigDouble Count;

    State GetState() const;
    bool operator==(const CityResource&) const = default;
};

} // namespace ember::city
