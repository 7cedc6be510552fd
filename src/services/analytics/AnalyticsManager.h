#pragma once

#include "services/analytics/Collectors.h"
#include "session/IManager.h"

namespace ember::services {

// Where the collectors send to.
struct AnalyticsDestinations {
    // The build's journal endpoint, and files in place of the two phone services.
    static AnalyticsDestinations OfThisBuild();

    std::string JournalEndpoint;
    std::string JournalMirror;
    std::shared_ptr<IAttributionService> AttributionService;
    std::shared_ptr<ISocialEventsService> SocialEventsService;
};

// Adds the common parameters to each event and hands it to the collectors that its mask names. The first loader makes
// it, before the player's progress exists. The game reports through `AnalyticsHelper`.
class AnalyticsManager final : public session::IManager {
public:
    explicit AnalyticsManager(AnalyticsDestinations destinations = AnalyticsDestinations::OfThisBuild());

    Task<> Initialize();
    void SendEvent(AnalyticEventData eventData, AnalyticsApiTypes types);
    void SetUserProperty(std::string_view key, const AnalyticValue& value, AnalyticsApiTypes types);
    void OnSessionStart();

    // The device's id until the progress is loaded.
    static std::string GetUserId();
    IAttributionService& AttributionService() const { return *_destinations.AttributionService; }

private:
    AnalyticsDestinations _destinations;
    std::vector<std::unique_ptr<BaseAnalyticsApi>> _analyticsApis;
};

} // namespace ember::services
