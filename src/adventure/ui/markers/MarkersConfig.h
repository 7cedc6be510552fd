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
class MarkersConfig {
public:
    const AssetRef<Template>& ArrowPointerReference() const { return _arrowPointerReference; }
    const AssetRef<Template>& FingerPointerReference() const { return _fingerPointerReference; }
    const AssetRef<Template>& SurvivorMarkerReference() const { return _survivorMarkerReference; }
    const AssetRef<Template>& MobMarkerReference() const { return _mobMarkerReference; }
    // Seconds.
    float DefaultArrowLifetime() const { return _defaultArrowLifetime; }

private:
    AssetRef<Template> _arrowPointerReference{"Adventure/UI/ArrowPointer"};
    AssetRef<Template> _fingerPointerReference{"Adventure/UI/FingerPointer"};
    AssetRef<Template> _survivorMarkerReference{"Adventure/UI/SurvivorMarker"};
    AssetRef<Template> _mobMarkerReference{"Adventure/UI/MobMarker"};
    float _defaultArrowLifetime = 3;
    DESCRIBE(MarkersConfig, void, _arrowPointerReference, _fingerPointerReference, _survivorMarkerReference,
             _mobMarkerReference, _defaultArrowLifetime);
};

} // namespace ember::adventure
