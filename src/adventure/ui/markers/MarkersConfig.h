#pragma once

#include "base/Describe.h"
#include "engine/assets/AssetRef.h"

#include <string>
#include <variant>

namespace ember::inline engine {
class Template;
}

namespace ember::adventure {

// Chooses the template of a marker.
enum class MarkerType : int32_t { Arrow = 0, Finger = 1, SurvivorMarker = 2, MobMarker = 3 };
DESCRIBE_ENUM(MarkerType, Arrow, Finger, SurvivorMarker, MobMarker);

// How callers name their markers: an entity's instance id, or a text such as a building's guid. Equal by value.
using MarkerKey = std::variant<int, std::string>;

// The markers' templates and how long an arrow stays, authored in the adventure's configuration.
struct MarkersConfig {
    AssetRef<Template> ArrowPointerReference{"Adventure/UI/ArrowPointer"};
    AssetRef<Template> FingerPointerReference{"Adventure/UI/FingerPointer"};
    AssetRef<Template> SurvivorMarkerReference{"Adventure/UI/SurvivorMarker"};
    AssetRef<Template> MobMarkerReference{"Adventure/UI/MobMarker"};
    // Seconds.
    float DefaultArrowLifetime = 3;
    DESCRIBE(MarkersConfig, void, ArrowPointerReference, FingerPointerReference, SurvivorMarkerReference,
             MobMarkerReference, DefaultArrowLifetime);
};

} // namespace ember::adventure
