/*
 * Turns the game's news into named events and user properties and passes them to the session's
 * AnalyticsManager. Most functions build their parameters and call the local Send, which makes the
 * event and gives it to SendEvent; there the manager is looked up, and the event is dropped if
 * there is none. Events go to the Varnel collector alone unless a function asks for the Extended
 * set. The event ids and parameter keys are plain strings that the receiving side sees, so
 * changing one changes what is reported.
 */
#include "services/analytics/AnalyticsHelper.h"

#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/RunningCities.h"
#include "engine/FrameTime.h"
#include "engine/platform/Platform.h"
#include "quests/QuestBoardConfig.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DeviceDescription.h"
#include "services/sessions/SessionTrackerState.h"
#include "session/Configs.h"
#include "session/Constants.h"
#include "session/DeviceHelper.h"
#include "session/FpsManager.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::services::AnalyticsHelper {
namespace {

using session::GameSession;
using session::ItemChangeReason;

constexpr int64_t AliveReportingSeconds = 36000;
// Only the presence of this key in the preferences counts, not its value.
constexpr char EnvironmentSentKey[] = "analytics_env_set";

// Looked up afresh for each report, so nothing here holds a pointer to a manager that may since
// have gone.
AnalyticsManager* FindManager() {
    return GameSession::HasManager<AnalyticsManager>() ? &GameSession::GetManager<AnalyticsManager>() : nullptr;
}

// The parameters are an initializer list, which lives only until the caller's statement ends. The
// event copies them into its own text here, so it may outlive them.
void Send(std::string eventId, AnalyticEventData::Parameters parameters = {},
          AnalyticsApiTypes types = AnalyticsApiTypes::Varnel) {
    SendEvent(AnalyticEventData(std::move(eventId), parameters), types);
}

// Adds nothing while the player's progress is not there, so the same event may arrive with or
// without this parameter.
void AddGraphicsPreset(AnalyticEventData& event) {
    if (GameSession::HasPlayerProgress())
        event.AddParam("graphics_preset", GameSession::GetPlayerProgress().SettingsState.GraphicsQuality);
}

// Sends the environment once for as long as the preferences last. The key is set before the event
// goes out, so a failure while sending does not bring it back at the next start. Calling
// SetEnvironmentVariables directly passes this check by.
void SetEnvironmentVariablesOnStart() {
    if (GetPlatform().Prefs().HasKey(EnvironmentSentKey))
        return;
    GetPlatform().Prefs().SetString(EnvironmentSentKey, "true");
    SetEnvironmentVariables();
}

std::string_view DeviceTypeName() {
    using enum session::DeviceHelper::Device_Type;
    const auto type = session::DeviceHelper::GetDeviceType();
    return type == Tablet ? "tablet" : type == Phone ? "phone" : "unknown";
}

// The time and frame are read when the event is made, so it should be made at the moment it
// reports. The cast selects the float form of AnalyticValue, which writes fewer digits than double
// would.
AnalyticEventData LoadingEvent(std::string eventId) {
    return AnalyticEventData(std::move(eventId),
                             {{"timer", static_cast<float>(Time().UnscaledNow())}, {"frame", Time().FrameCount()}});
}

void SendSessionEvent(std::string eventId, const Session& session) {
    Send(std::move(eventId), {{"session_from", session.StartTimeStamp},
                              {"session_till", session.EndTimeStamp},
                              {"duration", session.Duration}});
}

// Names the source of gained items. Both free offers share one name, and a reason without a case
// here is reported under its enumerator's name, so a new one shows up without a change to this
// switch.
std::string_view PurchaseSource(ItemChangeReason reason) {
    switch (reason) {
    case ItemChangeReason::BankItemBuy: return "bank";
    case ItemChangeReason::FreeBankOffer:
    case ItemChangeReason::FreeEnergy: return "free_offer";
    case ItemChangeReason::Quest: return "quest_reward";
    case ItemChangeReason::Adventure: return "digging";
    case ItemChangeReason::Tutorial: return "tutorial";
    default: return EnumName(reason);
    }
}

// The counterpart for spent items, which gives a string because the default case has to build one.
// Adventure gives "digging" in both functions, while a reason such as Quest, "quest_reward" when
// gained, becomes "exchange_for_Quest" when spent.
std::string SpendReason(ItemChangeReason reason) {
    switch (reason) {
    case ItemChangeReason::Adventure: return "digging";
    case ItemChangeReason::City: return "boost_construction";
    default: return fmt::format("exchange_for_{}", EnumName(reason));
    }
}

void SendBuildingEvent(std::string eventId, std::string_view buildingId, int level, int upgradeLevel) {
    Send(std::move(eventId), {{"building_id", buildingId}, {"building_level", level}, {"upgrade_level", upgradeLevel}});
}

std::string_view QuestTypeName(quests::QuestType type) {
    switch (type) {
    case quests::QuestType::Main: return "main";
    case quests::QuestType::Side: return "side";
    case quests::QuestType::Hidden: return "hidden";
    default: return "unknown";
    }
}

// Gives the quest's place, or nothing when it is not on the board.
std::optional<quests::QuestPlace> SendQuestEvent(std::string eventId, const std::string& questId,
                                                 const std::string& cityId) {
    // The board is null for a city that has none. That case and a quest missing from the board
    // both end with an empty place and no event.
    const quests::QuestBoardConfig* board = GameSession::GetConfigs().AllCitiesConfig().Get(cityId).QuestBoard();
    const std::optional<quests::QuestPlace> place = board ? board->TryGet(questId) : std::nullopt;
    if (place) {
        Send(std::move(eventId), {{"quest_number", place->Number},
                                  {"quest_name", place->Quest->HumanReadableId()},
                                  {"quest_type", QuestTypeName(place->Quest->Type())}});
    }
    // Returned so that QuestCompleted can go on from the quest's type and number without searching
    // the board again.
    return place;
}

} // namespace

void SendEvent(AnalyticEventData eventData, AnalyticsApiTypes types) {
    if (AnalyticsManager* manager = FindManager())
        manager->SendEvent(std::move(eventData), types);
}

// Properties go to the Varnel collector only; unlike SendEvent, this offers no choice of
// collectors.
void SetUserProperty(std::string_view key, const AnalyticValue& value) {
    if (AnalyticsManager* manager = FindManager())
        manager->SetUserProperty(key, value, AnalyticsApiTypes::Varnel);
}

// Expects the AnalyticsManager to be in the session already, as AnalyticsLoader sees to. The
// environment event goes first, then the properties that describe this device and build.
void OnAnalyticsInited() {
    SetEnvironmentVariablesOnStart();
    // The advertising id is optional: an exception from asking for it is logged, and the
    // properties below are still set. The callback captures nothing and goes through
    // SetUserProperty, so it may also run later, even after the manager has gone.
    try {
        Required(FindManager()).AttributionService().RequestAdvertisingId([](const std::string& id) {
            SetUserProperty("advert_id", id);
        });
    } catch (const std::exception& error) {
        Log::Info("[analytics] No advertising id: {}", error.what());
    }

    const DeviceDescription device = DeviceDescription::OfThisMachine();
    SetUserProperty("vendor_id", session::DeviceHelper::GetDeviceId());
    SetUserProperty("current_version", session::Constants::ClientVersion().ToString());
    SetUserProperty("platform", device.Platform);
    SetUserProperty("device_name", device.Name);
    SetUserProperty("device_model", device.Model);
    SetUserProperty("os", device.OperatingSystem);
    SetUserProperty("build_type", session::Constants::Instance().UseGreenSkin ? "green" : "snow");
    SetUserProperty("device_type", DeviceTypeName());
    SetUserProperty("dev_build", false);
}

// Sends the device's description on each call. The values are read anew, so a second call reports
// what has changed since, such as the language or the graphics preset.
void SetEnvironmentVariables() {
    const DeviceDescription device = DeviceDescription::OfThisMachine();
    AnalyticEventData event("user_environment", {{"platform", device.Platform},
                                                 {"version", session::Constants::ClientVersion().ToString()},
                                                 {"os", device.OperatingSystem},
                                                 {"model", device.Model},
                                                 {"name", device.Name},
                                                 {"lang", device.Language},
                                                 {"cpu", device.Processor},
                                                 {"gpu", device.Graphics},
                                                 {"system_memory", device.SystemMemoryMb},
                                                 {"graphics_memory", device.GraphicsMemoryMb},
                                                 {"texture_size", device.MaxTextureSize},
                                                 {"resolution", device.Resolution},
                                                 {"screen_size", device.DiagonalInches},
                                                 {"screen_dpi", device.Dpi},
                                                 {"shader_level", device.ShaderLevel}});
    AddGraphicsPreset(event);
    // Progress may not be loaded yet when this runs at start-up; the event then goes out without
    // the version of the install.
    if (GameSession::HasPlayerProgress())
        event.AddParam("install_version", GameSession::GetPlayerProgress().InitialClientVersion.ToString());
    SendEvent(std::move(event));
}

void SetAttribution(const std::string& mediaSource, const Attribution& attribution) {
    SetUserProperty("client_media_source", mediaSource);
    SetUserProperty("client_campaign", attribution.Campaign);
    SetUserProperty("adjust_id", attribution.Adid);
    SetUserProperty("attributionNetwork", attribution.Network);
    // An amount that is not known leaves the property unset instead of setting it to null or zero.
    if (attribution.CostAmount)
        SetUserProperty("attributionCostAmount", *attribution.CostAmount);
    SetUserProperty("attributionTrackerName", attribution.TrackerName);
    SetUserProperty("creative", attribution.Creative);
    SetUserProperty("cost_type", attribution.CostType);
    // These go straight to the platform's crash reporting and not through the manager, so they are
    // set even in a session without analytics.
    GetPlatform().Crash().SetMetadata("client_campaign", attribution.Campaign);
    GetPlatform().Crash().SetMetadata("client_media_source", mediaSource);
}

void OnLoadingInitial() {
    SendEvent(LoadingEvent("loading_initial"));
}

// Adds the step's name to the same time and frame that the other loading events carry, so the
// steps can be lined up between the initial and the complete event.
void OnLoadingStepComplete(std::string_view stepName) {
    AnalyticEventData event = LoadingEvent("loading_step");
    event.AddParam("name", stepName);
    SendEvent(std::move(event));
}

void OnLoadingComplete() {
    SendEvent(LoadingEvent("loading_complete"));
}

// The manager hears of the new session before the event is sent, so the event already falls within
// it.
void OnSessionStart(const Session& session) {
    if (AnalyticsManager* manager = FindManager())
        manager->OnSessionStart();
    SendSessionEvent("session_start", session);
}

void OnSessionEnd(const Session& session) {
    SendSessionEvent("session_close", session);
}

// The limit applies to the time played over all sessions, not to the current one: at 35999 seconds
// the event is still sent, at 36000 no longer. Before the limit, the session must have an
// FpsManager, which is fetched here without a check.
void SendAlive(int64_t allSessionsDuration, const Session& current) {
    if (allSessionsDuration >= AliveReportingSeconds)
        return;
    // The duration sent is the current session's; the total only serves for the test above.
    AnalyticEventData event("session_alive", {{"duration", current.Duration},
                                              {"session_from", current.StartTimeStamp},
                                              {"session_till", current.EndTimeStamp},
                                              {"fps", GameSession::GetManager<session::FpsManager>().GetMedianFPS()}});
    AddGraphicsPreset(event);
    SendEvent(std::move(event));
}

void OnItemChanged(session::ItemId item, int delta, ItemChangeReason reason) {
    // The sign picks the event, and the amount is sent without it: -5 becomes "item_spend" with 5.
    // The change is widened to 64 bits before it is negated, because the lowest int has no
    // positive counterpart in int.
    if (delta > 0)
        Send("item_purchase", {{"item", item}, {"amount", delta}, {"source", PurchaseSource(reason)}});
    else
        Send("item_spend", {{"item", item}, {"amount", -int64_t{delta}}, {"reason", SpendReason(reason)}});
}

// A null source does not stop the event: AddParam logs it and the event goes out without that
// parameter.
void OnBankOpen(const AnalyticValue& source) {
    Send("bank_opened", {{"source", source}});
}

void OnBankItemClick(const AnalyticValue& source, std::string_view itemId) {
    Send("bank_item_clicked", {{"item_id", itemId}, {"source", source}});
}

// Extended is 13, that is 1 + 4 + 8, so a purchase reaches Varnel, Adjust and Facebook. A failed
// purchase, below, goes to Varnel alone.
void InappPurchaseSucceed(std::string_view productId, std::string_view sourceType, std::string_view sourceId) {
    Send("inapp_purchase_success", {{"product_id", productId}, {"sourceType", sourceType}, {"source_id", sourceId}},
         AnalyticsApiTypes::Extended);
}

void InappPurchaseFailed(std::string_view productId, std::string_view sourceType, std::string_view sourceId,
                         const AnalyticValue& reason) {
    Send("inapp_purchase_failed",
         {{"product_id", productId}, {"sourceType", sourceType}, {"source_id", sourceId}, {"fail_reason", reason}});
}

// The placement goes under "ad_id" and the caller's source under "source_id", the same keys as in
// the failure event, so the two can be compared.
void AdShowSucceess(std::string_view placementId, const AnalyticValue& source) {
    Send("ad_show_success", {{"ad_id", placementId}, {"source_id", source}});
}

void AdShowFailed(std::string_view placementId, const AnalyticValue& source, const AnalyticValue& status) {
    Send("ad_show_failed", {{"ad_id", placementId}, {"source_id", source}, {"fail_reason", status}});
}

// This and the next two differ only in the event's id; SendBuildingEvent keeps their parameters
// alike.
void BuildingConstructed(std::string_view buildingId, int level, int upgradeLevel) {
    SendBuildingEvent("building_constructed", buildingId, level, upgradeLevel);
}

void BuildingUpgraded(std::string_view buildingId, int level, int upgradeLevel) {
    SendBuildingEvent("building_upgraded", buildingId, level, upgradeLevel);
}

void BuildingLevelUp(std::string_view buildingId, int level, int upgradeLevel) {
    SendBuildingEvent("building_level_up", buildingId, level, upgradeLevel);
}

// Carries no parameters, so the id alone has to tell the collectors what happened.
void CityCompleteAdjust() {
    Send("level_1", {}, AnalyticsApiTypes::Extended);
}

void OnTutorialStepStart(std::string_view stepId) {
    Send("tutorial_step_start", {{"step_id", stepId}});
}

void OnTutorialComplete(std::string_view tutorialId) {
    Send("tutorial_complete", {{"tutorial_id", tutorialId}});
}

// Uses the same id as OnTutorialComplete but goes to the Extended set and has no "tutorial_id".
// Varnel is in both sets, so there only that parameter tells the two apart.
void Tutor5CompleteAdjust() {
    Send("tutorial_complete", {}, AnalyticsApiTypes::Extended);
}

void QuestReceived(const std::string& questId, const std::string& cityId) {
    SendQuestEvent("quest_received", questId, cityId);
}

void QuestClickGo(const std::string& questId, const std::string& cityId) {
    SendQuestEvent("quest_click_go", questId, cityId);
}

// Completing a main quest may send two events: the ordinary one, then a milestone for the Extended
// set. The milestone also needs the city to be among the running ones. It has the quest's number
// in its id, so the main quest with number 3 sends "unlock_stage_3".
void QuestCompleted(const std::string& questId, const std::string& cityId) {
    const std::optional<quests::QuestPlace> place = SendQuestEvent("quest_completed", questId, cityId);
    if (place && place->Quest->Type() == quests::QuestType::Main &&
        GameSession::GetManager<city::RunningCities>().Find(cityId))
        Send(fmt::format("unlock_stage_{}", place->Number), {}, AnalyticsApiTypes::Extended);
}

void QuestGetReward(const std::string& questId, const std::string& cityId) {
    SendQuestEvent("quest_get_reward", questId, cityId);
}

} // namespace ember::services::AnalyticsHelper
