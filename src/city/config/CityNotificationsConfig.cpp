/*
 * Cleans the loaded list and looks entries up by their exact class.
 */
#include "city/config/CityNotificationsConfig.h"

#include "base/Error.h"
#include "base/Log.h"

namespace ember::city {

void CityNotificationsConfig::OnAfterLoad() {
    // Null entries must go first, since the loops here and in Find dereference each one.
    std::erase(_configs, nullptr);
    for (const auto& entry : _configs) {
        const BaseCityNotificationConfig& config = *entry;
        // Find returns the first entry of a kind, so a later one differs in address and is logged
        // but kept.
        if (Find(typeid(config)) != &config) {
            Log::Error("{} contains duplicate config for type {}", TypeName<CityNotificationsConfig>,
                       DiagnosticName(typeid(config)));
        }
    }
}

const BaseCityNotificationConfig* CityNotificationsConfig::Find(const std::type_info& kind) const {
    for (const auto& entry : _configs) {
        if (const BaseCityNotificationConfig& config = *entry; typeid(config) == kind)
            return &config;
    }
    return nullptr;
}

} // namespace ember::city
