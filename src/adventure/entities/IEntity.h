#pragma once

#include "adventure/entities/IComponentsProvider.h"
#include "adventure/map/AxialPosition.h"
#include "adventure/tags/ITagsProvider.h"
#include "adventure/ui/tooltips/ITooltipTarget.h"
#include "city/root/WorldEntity.h"
#include "foundation/EnumFlags.h"

#include <memory>
#include <vector>

namespace ember::adventure {

class EntityRuntimeConfig;
class IAdventureContext;
struct EntityMapState;
struct GridCell;

enum class EntityFlags : int32_t {
    None = 0,
    // Stands in fog that has not lifted.
    InFog = 2,
    // Stays at least partly visible through fog.
    IgnoreFog = 4,
    Reachable = 8,
};
DESCRIBE_ENUM(EntityFlags, None, InFog, IgnoreFog, Reachable);

FLAG_OPERATORS(EntityFlags)

enum class EntityVisibility : int32_t { Invisible = 0, Visible = 1, Partial = 2 };
DESCRIBE_ENUM(EntityVisibility, Invisible, Visible, Partial);

// Whatever stands on the adventure map: an obstacle, a generator, a survivor, a creature, a spawner, a decoration.
// The map places it and sets its cells before it is initialised; its ECS twin has its instance id.
class IEntity : public IComponentsProvider, public ITagsProvider, public ITooltipTarget {
public:
    virtual ~IEntity() = default;

    // Its object, pivots and scene components.
    virtual city::BaseWorldEntity& AsWorldEntity() = 0;
    virtual const city::BaseWorldEntity& AsWorldEntity() const = 0;

    // Authored on its template, so that one particular entity can be found.
    virtual const std::string& Guid() const = 0;
    virtual int InstanceId() const = 0;
    virtual void SetInstanceId(int instanceId) = 0;
    // What it adds to the path cost of the cells it blocks; -1 for nothing.
    virtual int Cost() const = 0;

    virtual EntityVisibility Visibility() const = 0;
    // Animated through its visibility reaction unless `immediate`. The same value again does nothing.
    virtual void SetVisibility(EntityVisibility visibility, bool immediate) = 0;
    virtual EntityFlags Flags() const = 0;
    virtual void SetFlags(EntityFlags flags) = 0;
    bool IsReachable() const { return (Flags() & EntityFlags::Reachable) != EntityFlags::None; }
    void SetIsReachable(bool reachable) { SetFlag(EntityFlags::Reachable, reachable); }
    bool InFog() const { return (Flags() & EntityFlags::InFog) != EntityFlags::None; }
    void SetInFog(bool inFog) { SetFlag(EntityFlags::InFog, inFog); }

    // Null until initialised.
    virtual const std::shared_ptr<EntityRuntimeConfig>& RuntimeConfig() const = 0;
    virtual const EntityMapState& DefaultState() const = 0;
    // The adventure it was initialised in; null before that and after its release.
    virtual const IAdventureContext* Context() const = 0;
    // Its configuration's tags, then those of its tag components; none once released.
    const std::vector<std::string>& Tags() const override = 0;

    // Infinitely far once its object is gone, so that sorts by distance put it last.
    virtual Vec3 WorldPosition() const = 0;
    virtual void SetWorldPosition(Vec3 position) = 0;
    virtual adventure::AxialPosition AxialPosition() const = 0;
    virtual void SetAxialPosition(adventure::AxialPosition position) = 0;
    // The map's cells, which outlive the entity. Null before the map places it.
    virtual GridCell* CellPosition() const = 0;
    virtual void SetCellPosition(GridCell* cell) = 0;
    // The cells that it stands on, and those beside them from which heroes work on it.
    virtual const std::vector<GridCell*>& RestrictedMap() const = 0;
    virtual void SetRestrictedMap(std::vector<GridCell*> cells) = 0;
    virtual const std::vector<adventure::AxialPosition>& RestrictedAxialMap() const = 0;
    virtual void SetRestrictedAxialMap(std::vector<adventure::AxialPosition> positions) = 0;
    virtual const std::vector<GridCell*>& AroundMap() const = 0;
    virtual void SetAroundMap(std::vector<GridCell*> cells) = 0;
    virtual const std::vector<adventure::AxialPosition>& AroundAxialMap() const = 0;
    virtual void SetAroundAxialMap(std::vector<adventure::AxialPosition> positions) = 0;
    // Degrees about y.
    virtual float RotationY() const = 0;
    virtual void SetRotationY(float degrees) = 0;
    virtual float Scale() const = 0;
    virtual void SetScale(float scale) = 0;

    // Once; later calls do nothing.
    virtual void Initialize(const IAdventureContext& context, std::shared_ptr<EntityRuntimeConfig> config,
                            const EntityMapState& entityState) = 0;
    virtual void Release() = 0;
    // True from the call to `Destroy`, though the object goes only at the end of the frame.
    virtual bool IsDestroyed() const = 0;
    virtual void Destroy() = 0;

private:
    void SetFlag(EntityFlags flag, bool on) { SetFlags(on ? Flags() | flag : Flags() & ~flag); }
};

} // namespace ember::adventure
