#pragma once

#include "base/Delegate.h"
#include "services/TextMap.h"

#include <optional>

// What the game needs of the two analytics services that a phone build links to.
namespace ember::services {

// Where an install came from. What the service does not know is empty.
struct Attribution {
    std::string Adid, Network, Campaign, Adgroup, Creative, ClickLabel, TrackerName, TrackerToken, CostCurrency,
        CostType;
    std::optional<double> CostAmount;
};

// The service's word on a session or an event.
struct AttributionReply {
    std::string Adid, Message, Timestamp, CallbackId, EventToken;
    bool WillRetry = false;
};

struct AttributionConfig {
    // Never logged or written down.
    std::string AppToken;
    TextMap SessionParameters;

    // All are called on the main thread.
    Delegate<void(Attribution)> AttributionChanged;
    Delegate<void(const std::string&)> DeferredDeeplink;
    Delegate<void(const AttributionReply&)> EventSuccess, EventFailure, SessionSuccess, SessionFailure;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void Start(AttributionConfig config) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void TrackEvent(const std::string& token, const TextMap& parameters) = 0;
    // The answer comes later, or never.
    virtual void RequestAdvertisingId(Delegate<void(const std::string&)> onAnswer) = 0;
};

class ISocialEventsService {
public:
    virtual ~ISocialEventsService() = default;

    virtual bool IsInitialized() const = 0;
    // `onAnswer` is called whether or not it succeeds.
    virtual void Initialize(Action onAnswer) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const TextMap& parameters) = 0;
};

// A desktop has neither service. These append to "attribution.log" and "app_events.log" in the data folder, each of
// which keeps only its latest lines. They are ready at once, and know of no attribution and no advertising id.
std::unique_ptr<IAttributionService> CreateLocalAttributionService();
std::unique_ptr<ISocialEventsService> CreateLocalSocialEventsService();

} // namespace ember::services
