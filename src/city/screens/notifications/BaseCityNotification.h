#pragma once

#include "base/Handle.h"

#include <memory>
#include <string>

namespace ember::city {

class BaseCityNotificationConfig;
class CityCore;
class CityViewModel;

// One piece of news on its way to the feed. It remembers nothing of its cause, and asks the city afresh when its turn
// comes. Each kind names the class of its configuration as `ConfigType`.
class BaseCityNotification {
public:
    virtual ~BaseCityNotification() = default;

    void Initialize(const BaseCityNotificationConfig& config, CityCore& cityCore);

    const BaseCityNotificationConfig& Config() const { return Required(_config); }
    // News that is held back can outlast its city. Nothing below may be asked of it then.
    bool IsCityLoaded() const;

    // Whether the news still holds.
    virtual bool PrepareToShow() = 0;
    // What stands for "{n}" in its texts.
    virtual std::string GetValue() const { return {}; }
    // True when the popups should close, so that the player sees what it did.
    virtual bool Click() { return false; }
    // It leaves the screen.
    virtual void Hide() {}

protected:
    CityCore& Core() const;
    CityViewModel& GetCity() const;

private:
    const BaseCityNotificationConfig* _config = nullptr;
    Handle<CityCore> _cityCore;
};

// From the manager to the feed.
struct CityNotificationEvent {
    std::shared_ptr<BaseCityNotification> Notification;
};

} // namespace ember::city
