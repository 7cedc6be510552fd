#pragma once

#include "adventure/ui/markers/MarkersConfig.h"
#include "adventure/ui/world/UIComponent.h"
#include "base/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ember::city {
class IPivot;
}

namespace ember::adventure {

// One marker over the map: what it points at, and how long it stays.
class MarkerPointerModel : public UIComponentModel {
public:
    MarkerPointerModel(IAdventureContext& context, MarkerKey key, std::shared_ptr<const city::IPivot> pivot,
                       float duration, bool infinite, MarkerType markerType)
        : UIComponentModel({&context}),
          Key(std::move(key)),
          Pivot(std::move(pivot)),
          Infinite(infinite),
          Type(markerType),
          Duration(duration) {}

    // Restarts the lifetime of one that is not infinite.
    void ResetTimer() {
        if (!Infinite)
            ResetTimerEvent();
    }

    Event<> ResetTimerEvent;
    const MarkerKey Key;
    const std::shared_ptr<const city::IPivot> Pivot;
    const bool Infinite;
    const MarkerType Type;
    // Seconds, when not infinite.
    float Duration;
    // When set, drawn on a canvas of its own at this order rather than among the land's pieces, which lie beneath every
    // screen: for one that must stand above a screen's own pieces over what it points at.
    std::optional<int> SortingOrder;
};

// What every caller builds: a marker that lives for the configured arrow lifetime, turned in the screen's plane.
class WorldArrowModel final : public MarkerPointerModel {
public:
    WorldArrowModel(IAdventureContext& context, MarkerKey key, std::shared_ptr<const city::IPivot> pivot,
                    float rotation, bool infinite, MarkerType markerType);

    // Degrees.
    const float Rotation;
};

} // namespace ember::adventure
