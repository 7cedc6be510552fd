/*
 * Keeps the news tied to its configuration and city. Core and GetCity use the city without a test,
 * so Initialize and IsCityLoaded must come first.
 */
#include "city/screens/notifications/BaseCityNotification.h"

#include "city/root/CityCore.h"

namespace ember::city {

void BaseCityNotification::Initialize(const BaseCityNotificationConfig& config, CityCore& cityCore) {
    _config = &config;
    _cityCore = &cityCore;
}

bool BaseCityNotification::IsCityLoaded() const {
    return _cityCore && _cityCore->HasSimulation();
}

CityCore& BaseCityNotification::Core() const {
    return *_cityCore;
}

CityViewModel& BaseCityNotification::GetCity() const {
    return _cityCore->ViewModel();
}

} // namespace ember::city
