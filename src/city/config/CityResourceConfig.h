#pragma once

#include "engine/assets/AssetRef.h"
#include "foundation/BigDouble.h"
#include "session/ConfigBase.h"

namespace ember::inline engine {
class Sprite;
}

namespace ember::city {

// One kind of thing that a city stores: wood, coal, meals, hero experience.
class CityResourceConfig : public session::ConfigBase {
public:
    const std::string& NameTextId() const { return _nameTextId; }
    const std::string& HintTextId() const { return _hintTextId; }
    const AssetRef<Sprite>& IconAsset() const { return _iconAsset; }
    bool ShowInOfflineReport() const { return _showInOfflineReport; }
    // The key under which its balance is added to every analytics event.
    const std::string& AnalyticsName() const { return _analyticsName; }

private:
    std::string _nameTextId;
    std::string _hintTextId;
    AssetRef<Sprite> _iconAsset;
    bool _showInOfflineReport = true;
    std::string _analyticsName;
    DESCRIBE(CityResourceConfig, ConfigBase, _nameTextId, _hintTextId, _iconAsset, _showInOfflineReport,
             _analyticsName);
};

// An authored amount of one resource.
struct CityResourceValueConfig {
    const CityResourceConfig* Type = nullptr;
    BigDouble Count;
    DESCRIBE(CityResourceValueConfig, void, Type, Count);
};

} // namespace ember::city
