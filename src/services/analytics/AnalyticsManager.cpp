/*
 * Stamps outgoing events with the user, the client version and the player's balances, then fans
 * them out to a journal, an attribution and a social events collector. The constructor makes the
 * collectors, but Initialize has to run before SendEvent or OnSessionStart reaches the journal,
 * which gets its client there. User properties may come earlier, as the journal queues them. What
 * an event carries depends on the player's progress: until that exists it has no balances, and its
 * user id is the device's.
 */
#include "services/analytics/AnalyticsManager.h"

#include "base/Log.h"
#include "base/Numeric.h"
#include "city/config/CityConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "foundation/TimeHelper.h"
#include "session/BuildSettings.h"
#include "session/Constants.h"
#include "session/DeviceHelper.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::services {
namespace {

using session::GameSession;

bool Selects(AnalyticsApiTypes mask, const BaseAnalyticsApi& api) {
    return (static_cast<int>(mask) & static_cast<int>(api.Type())) != 0;
}

// An infinite item is reported as -1, so that it cannot be mistaken for a count.
int Balance(const session::ItemsState& items, session::ItemId id) {
    return items.IsInfinite(id) ? -1 : items.GetItemCount(id);
}

void AddCityResources(AnalyticEventData& eventData, const std::string& cityId) {
    const city::City* city = GameSession::GetManager<city::RunningCities>().Find(cityId);
    if (!city)
        return;
    // The configuration's order, and all of its resources: a save from an earlier release may list them otherwise.
    for (const city::CityResourceConfig* resource : city->Config().Balance->Resources()) {
        // Half-way amounts round to the even neighbour, so 2.5 is sent as 2 and 3.5 as 4. The
        // saturating cast holds an amount too large for int64_t at the limit, where a plain cast
        // would be undefined.
        const BigDouble held = city->Resources().Check(resource).Count;
        eventData.AddParam(resource->AnalyticsName(), SaturatingCast<int64_t>(RoundHalfToEven(held.ToDouble())));
    }
}

void AddCommonParameters(AnalyticEventData& eventData) {
    eventData.AddParam("user_id", AnalyticsManager::GetUserId());
    eventData.AddParam("timestamp_client", TimeHelper::NowTotalSeconds());
    eventData.AddParam("session_version", session::Constants::ClientVersion().ToString());
    if (!GameSession::HasPlayerProgress())
        return;
    session::IPlayerProgress& progress = GameSession::GetPlayerProgress();
    eventData.AddParam("gem_balance", Balance(progress.ItemsState, session::ItemId::Gem));
    eventData.AddParam("energy_balance", Balance(progress.ItemsState, session::ItemId::Energy));
    AddCityResources(eventData, progress.CitiesState.CurrentCityId());
}

} // namespace

AnalyticsDestinations AnalyticsDestinations::OfThisBuild() {
    return {session::BuildSettings::JournalEndpoint, session::BuildSettings::JournalMirror,
            CreateLocalAttributionService(), CreateLocalSocialEventsService()};
}

// The attribution and social collectors keep references to services that `_destinations` owns.
// That member is declared before `_analyticsApis` and so is destroyed after it, which keeps the
// references valid for the collectors' whole life.
AnalyticsManager::AnalyticsManager(AnalyticsDestinations destinations) : _destinations(std::move(destinations)) {
    const std::string userId = GetUserId();
    _analyticsApis.push_back(
        std::make_unique<VarnelAnalyticsApi>(userId, _destinations.JournalEndpoint, _destinations.JournalMirror));
    _analyticsApis.push_back(std::make_unique<AdjustAnalyticsApi>(userId, Required(_destinations.AttributionService)));
    _analyticsApis.push_back(std::make_unique<FacebookAnalyticsApi>(Required(_destinations.SocialEventsService)));
}

Task<> AnalyticsManager::Initialize() {
    std::vector<Task<>> starts;
    for (const auto& api : _analyticsApis)
        starts.push_back(api->Initialize());
    return WhenAll(std::move(starts));
}

// The event is taken by value, so the common parameters go into this call's own copy. It is logged
// once, with them, even if the mask selects no collector.
void AnalyticsManager::SendEvent(AnalyticEventData eventData, AnalyticsApiTypes types) {
    AddCommonParameters(eventData);
    Log::Info("[analytics] {}: {}", eventData.EventId(), eventData.Params().Concat(",", ":"));
    for (const auto& api : _analyticsApis) {
        if (Selects(types, *api))
            api->SendEvent(eventData);
    }
}

void AnalyticsManager::SetUserProperty(std::string_view key, const AnalyticValue& value, AnalyticsApiTypes types) {
    for (const auto& api : _analyticsApis) {
        // A value without text is skipped here for every collector.
        if (value.Text && Selects(types, *api))
            api->SetUserProperty(key, value);
    }
}

void AnalyticsManager::OnSessionStart() {
    for (const auto& api : _analyticsApis)
        api->OnSessionStart();
}

std::string AnalyticsManager::GetUserId() {
    return GameSession::HasPlayerProgress() ? GameSession::GetPlayerProgress().UserId
                                            : session::DeviceHelper::GetDeviceId();
}

} // namespace ember::services
