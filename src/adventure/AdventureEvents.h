#pragma once

#include "base/Handle.h"

#include <string>

// The adventure's news on the global bus.
namespace ember::adventure {

class IEntity;

struct TapEvent {
    enum class TypeId { Entity = 1, World = 2 };

    TypeId Type;
    // Empty for a tap on the world.
    Handle<IEntity> Entity;
    bool UserInput;
};

// A hero has appeared on the map, or left it.
struct AdventureHeroVisible {
    std::string HeroGuid;
    bool Visible;
};

} // namespace ember::adventure
