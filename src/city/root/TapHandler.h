#pragma once

#include "city/root/WorldEntity.h"

namespace ember::city {

class ITapHandler {
public:
    virtual ~ITapHandler() = default;
    // True when it has taken the tap.
    virtual bool Tap(IWorldEntity& worldEntity) = 0;
};

// Takes the taps on one kind of entity.
template <class Entity>
class BaseTapHandler : public ITapHandler {
public:
    bool Tap(IWorldEntity& worldEntity) final {
        auto* entity = dynamic_cast<Entity*>(&worldEntity);
        return entity && PreconditionCheck(*entity) && OnTap(*entity);
    }

private:
    virtual bool PreconditionCheck(const Entity&) const { return true; }
    virtual bool OnTap(Entity& entity) = 0;
};

} // namespace ember::city
