#pragma once

#include "services/analytics/AnalyticEventData.h"
#include "session/ItemId.h"

namespace ember::services {

struct Attribution;
struct Session;

// The catalogue of what the game reports: one function for each kind of news. A parameter of type `AnalyticValue` takes
// the caller's own enumeration. In a session without analytics, such as a test's, they all do nothing.
namespace AnalyticsHelper {

void SendEvent(AnalyticEventData eventData, AnalyticsApiTypes types = AnalyticsApiTypes::Default);
void SetUserProperty(std::string_view key, const AnalyticValue& value);

// The device and the install
void OnAnalyticsInited();
void SetEnvironmentVariables();
void SetAttribution(const std::string& mediaSource, const Attribution& attribution);

// Start-up and sessions
void OnLoadingInitial();
void OnLoadingStepComplete(std::string_view stepName);
void OnLoadingComplete();
void OnSessionStart(const Session& session);
void OnSessionEnd(const Session& session);
// Only in a player's first ten hours.
void SendAlive(int64_t allSessionsDuration, const Session& current);

// Items, the shop and advertisements
void OnItemChanged(session::ItemId item, int delta, session::ItemChangeReason reason);
void OnBankOpen(const AnalyticValue& source);
void OnBankItemClick(const AnalyticValue& source, std::string_view itemId);
void InappPurchaseSucceed(std::string_view productId, std::string_view sourceType, std::string_view sourceId);
void InappPurchaseFailed(std::string_view productId, std::string_view sourceType, std::string_view sourceId,
                         const AnalyticValue& reason);
void AdShowSucceess(std::string_view placementId, const AnalyticValue& source);
void AdShowFailed(std::string_view placementId, const AnalyticValue& source, const AnalyticValue& status);

// The city
void BuildingConstructed(std::string_view buildingId, int level, int upgradeLevel);
void BuildingUpgraded(std::string_view buildingId, int level, int upgradeLevel);
void BuildingLevelUp(std::string_view buildingId, int level, int upgradeLevel);
void CityCompleteAdjust();

// Tutorials and quests. A quest that is not on its city's board is not reported.
void OnTutorialStepStart(std::string_view stepId);
void OnTutorialComplete(std::string_view tutorialId);
void Tutor5CompleteAdjust();
void QuestReceived(const std::string& questId, const std::string& cityId);
void QuestClickGo(const std::string& questId, const std::string& cityId);
void QuestCompleted(const std::string& questId, const std::string& cityId);
void QuestGetReward(const std::string& questId, const std::string& cityId);

} // namespace AnalyticsHelper
} // namespace ember::services
