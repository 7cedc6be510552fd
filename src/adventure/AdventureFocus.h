#pragma once

#include "base/Handle.h"
#include "base/TypeOf.h"
#include "engine/tween/Ease.h"
#include "foundation/EnumFlags.h"

#include <cstdint>
#include <optional>

namespace ember::adventure {

class IEntity;

// What bringing the camera to an entity does besides.
enum class FocusParams : int32_t {
    None = 0,
    Arrow = 1,
    // Counts only with `Arrow`.
    ArrowPermanent = 2,
    Highlight = 4,
    // Adds the entity's own camera offset.
    Offset = 8,
    Zoom = 16,
    // Counts only with `Highlight`.
    HighlightPermanent = 32,
    // Moves the camera.
    Focus = 64,
    Default = Focus | Zoom | Highlight | Arrow,
    ArrowPermanentWithHighlight = Default | ArrowPermanent,
    ArrowPermanentWithHighlightPermanent = Default | ArrowPermanent | HighlightPermanent,
};
DESCRIBE_ENUM(FocusParams, None, Arrow, ArrowPermanent, Highlight, Offset, Zoom, HighlightPermanent, Focus, Default,
              ArrowPermanentWithHighlight, ArrowPermanentWithHighlightPermanent);

FLAG_OPERATORS(FocusParams)

// Bringing the camera to one entity of the map.
struct FocusEntityContext {
    FocusEntityContext(Handle<IEntity> target, FocusParams params, float duration, Ease ease = Ease::Unset)
        : Target(std::move(target)), Params(params), Duration(duration), Ease(ease) {}
    // Moves there without zooming, in half a second.
    FocusEntityContext(Handle<IEntity> target, bool arrow, bool highlight)
        : FocusEntityContext(std::move(target),
                             FocusParams::Focus | (arrow ? FocusParams::Arrow : FocusParams::None) |
                                 (highlight ? FocusParams::Highlight : FocusParams::None),
                             0.5f) {}

    bool Arrow() const { return Has(FocusParams::Arrow); }
    bool ArrowPermanent() const { return Has(FocusParams::Arrow | FocusParams::ArrowPermanent); }
    bool Highlight() const { return Has(FocusParams::Highlight); }
    bool HighlightPermanent() const { return Has(FocusParams::Highlight | FocusParams::HighlightPermanent); }
    bool Offset() const { return Has(FocusParams::Offset); }
    bool Zoom() const { return Has(FocusParams::Zoom); }
    bool Focus() const { return Has(FocusParams::Focus); }

    Handle<IEntity> Target;
    FocusParams Params;
    float Duration;
    ember::Ease Ease;
    // When set, the arrow stands on a canvas of its own at this order: above the veil of a window that darkens the
    // screen round something else, so that what the window's words point at on the land is not darkened with the rest.
    std::optional<int> ArrowSortingOrder;

private:
    bool Has(FocusParams bits) const { return (int32_t(Params) & int32_t(bits)) == int32_t(bits); }
};

} // namespace ember::adventure
