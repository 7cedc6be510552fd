#pragma once

#include "base/Handle.h"
#include "city/root/Pivots.h"

#include <memory>

namespace ember::adventure {

class IEntity;
class WorldTooltipsController;

// One of an entity's anchors, which knows how big the entity's open tooltip is, so that an arrow pinned to it rises
// clear of that tooltip instead of hiding beneath it. The offset is read only while the adventure places its pinned
// pieces, which it stops doing before it frees the tooltips controller.
class EntityPivot final : public city::IPivot, public city::IPivotOffset {
public:
    EntityPivot(Handle<IEntity> entity, std::shared_ptr<const city::IPivot> rootPivot,
                const WorldTooltipsController* tooltipsController)
        : _entity(std::move(entity)), _rootPivot(std::move(rootPivot)), _tooltipsController(tooltipsController) {}

    city::PivotType GetPivotType() const override { return _rootPivot->GetPivotType(); }
    std::optional<Vec3> TryGetWorldPosition() const override { return _rootPivot->TryGetWorldPosition(); }
    Vec3 WorldPosition() const override { return _rootPivot->WorldPosition(); }
    // Half the open tooltip's size; nothing while the entity has none.
    Vec3 Offset() const override;

private:
    Handle<IEntity> _entity;
    std::shared_ptr<const city::IPivot> _rootPivot;
    const WorldTooltipsController* _tooltipsController;
};

} // namespace ember::adventure
