#include "city/config/CityConfig.h"

namespace ember::city {

void CityConfig::OnAfterLoad() {
    using session::RequireEntries;
    using session::RequireField;

    RequireField(!_id.empty(), "id");
    RequireField(_weatherConfig, "weatherConfig");
    RequireField(_heroExpResource, "heroExpResource");
    RequireField(_heroCollection, "heroCollection");
    RequireEntries(_resources, "resources");
    RequireEntries(_buildings, "buildings");
    for (const CityResourceValueConfig& stock : _initialResources)
        RequireField(stock.Type, "initialResources.type");
}

} // namespace ember::city
