/*
 * Turns the size of an entity's open tooltip into a shift of half its width and height, or no
 * shift when a link on the way is missing.
 */
#include "adventure/entities/EntityPivot.h"

#include "adventure/entities/IEntity.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"

namespace ember::adventure {

Vec3 EntityPivot::Offset() const {
    if (!_tooltipsController || !_entity)
        return Vec3(0);
    const std::shared_ptr<WorldTooltipModel> tooltip =
        _tooltipsController->GetActiveTooltip(Handle<ITooltipTarget>(_entity.Get()));
    if (!tooltip || !tooltip->Size)
        return Vec3(0);
    const Vec3 size = tooltip->Size();
    // A tooltip of 4 by 2 gives (2, 1, 0).
    return {size.x * 0.5f, size.y * 0.5f, 0};
}

} // namespace ember::adventure
