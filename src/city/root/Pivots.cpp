/*
 * Works out where pivots are: one with a root adds its offset to the root's position at each
 * request, and so follows it.
 */
#include "city/root/Pivots.h"

namespace ember::city {

std::shared_ptr<const IPivot> IPivotProvider::FindPivot(PivotType type) const {
    for (const std::shared_ptr<const IPivot>& pivot : Pivots()) {
        if (pivot->GetPivotType() == type)
            return pivot;
    }
    return nullptr;
}

std::optional<Vec3> Pivot::TryGetWorldPosition() const {
    if (!_rootTransform)
        return std::nullopt;
    return _rootTransform->Position() + _offset;
}

void Pivot::SetWorldPosition(Vec3 position) {
    // With the root at x = 10, a position of x = 12 stores an offset of 2; once the root moves to
    // 15, the pivot is at 17.
    if (_rootTransform)
        _offset = position - _rootTransform->Position();
}

std::optional<Vec3> FallbackGetterPivot::TryGetWorldPosition() const {
    if (!_pivot && _pivotGetter)
        _pivot = _pivotGetter();
    return _pivot ? _pivot->TryGetWorldPosition() : std::nullopt;
}

Handle<UiPivot> UiPivotsContainer::TryGet(const std::string& pivotId) const {
    const auto found = _pivots.find(pivotId);
    return found != _pivots.end() ? found->second : nullptr;
}

} // namespace ember::city
