#pragma once

#include "engine/assets/AssetRef.h"

namespace ember::inline engine {
class Template;
}

namespace ember::city {

// What a citizen does at an object, or on the way to it.
class CitizenAnimationConfigBase : public Asset {
public:
    // Whether it is faded into, and not switched to at once.
    bool UseBlending() const { return _useBlending; }
    // Whether it plays faster as the citizen moves faster.
    bool UpdateSpeed() const { return _updateSpeed; }
    // One for each of the citizen's tool anchors.
    const std::vector<AssetRef<Template>>& ToolsAssetReferences() const { return _toolsAssetReferences; }

private:
    bool _useBlending = true;
    bool _updateSpeed = false;
    std::vector<AssetRef<Template>> _toolsAssetReferences;
    DESCRIBE(CitizenAnimationConfigBase, Asset, _useBlending, _updateSpeed, _toolsAssetReferences);
};

} // namespace ember::city
