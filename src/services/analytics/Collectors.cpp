/*
 * Turns the manager's calls into calls on three outside services, each with its own rule for
 * events that come too early. The journal needs its client from Initialize and queues user
 * properties until then, while the other two drop events until their service is ready. Answers
 * from the attribution service travel the other way: its callbacks pass the install's source and
 * id to AnalyticsHelper, as events and as a user property.
 */
#include "services/analytics/Collectors.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/journal/QztClient.h"
#include "session/BuildSettings.h"
#include "session/Constants.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::services {
namespace {

using session::Constants;
using session::GameSession;

std::string FlagText(bool flag) {
    return *AnalyticValue(flag).Text;
}

std::string DescribeEventReply(const AttributionReply& reply) {
    return fmt::format(" Adid: {} Message: {} Timestamp: {} CallbackId: {} EventToken: {}", reply.Adid, reply.Message,
                       reply.Timestamp, reply.CallbackId, reply.EventToken);
}

void LogEventSuccess(const AttributionReply& reply) {
    Log::Warning("[ADJUST] AdjustEventSuccess :{}", DescribeEventReply(reply));
}

void LogEventFailure(const AttributionReply& reply) {
    Log::Warning("[ADJUST] AdjustEventFailure :{} WillRetry: {}", DescribeEventReply(reply), FlagText(reply.WillRetry));
}

void LogDeeplink(const std::string& link) {
    Log::Warning("[ADJUST] Deeplink URL: {}", link);
}

// Leaves no field blank: empty texts become "None" and a missing cost becomes 0. SendAdjustEvent
// dereferences CostAmount, so this has to run before it.
void SafetyPrepareAdjustAttribution(Attribution& a) {
    for (std::string* text : {&a.Adid, &a.Network, &a.Campaign, &a.Adgroup, &a.Creative, &a.ClickLabel, &a.TrackerName,
                              &a.TrackerToken, &a.CostCurrency, &a.CostType}) {
        if (text->empty())
            *text = "None";
    }
    a.CostAmount = a.CostAmount.value_or(0);
}

void SendAdjustEvent(const std::string& mediaSource, const Attribution& a) {
    AnalyticsHelper::SendEvent(AnalyticEventData("adjust", {{"media_source", mediaSource},
                                                            {"campaign", a.Campaign},
                                                            {"adjust_id", a.Adid},
                                                            {"network", a.Network},
                                                            {"cost_amount", *a.CostAmount},
                                                            {"tracker_name", a.TrackerName},
                                                            {"tracker_token", a.TrackerToken},
                                                            {"creative", a.Creative},
                                                            {"cost_type", a.CostType}}));
}

// Logs the attribution as it arrived, then fills its gaps and reports it. With no network and no
// campaign the referrer reads "Organic&None", while the "network" parameter of the "adjust" event
// reads "None".
void ReportAttribution(Attribution a) {
    Log::Warning("[ADJUST] Raised AttributionChangedCallback");
    Log::Warning(
        "[ADJUST] Attribution changed: adgroup: {} adid: {} campaign: {} creative: {} network: {} clickLabel: {}"
        " costAmount: {} costCurrency: {} costType: {} trackerName: {} trackerToken: {}",
        a.Adgroup, a.Adid, a.Campaign, a.Creative, a.Network, a.ClickLabel,
        a.CostAmount ? fmt::format("{}", *a.CostAmount) : "", a.CostCurrency, a.CostType, a.TrackerName,
        a.TrackerToken);

    // Chosen before the gaps are filled. Afterwards Network would hold "None" instead of being
    // empty, and "Organic" would never be picked.
    const std::string mediaSource = a.Network.empty() ? "Organic" : a.Network;
    SafetyPrepareAdjustAttribution(a);
    AnalyticsHelper::SendEvent(AnalyticEventData("userReferrer", {{"referrer", mediaSource + "&" + a.Campaign}}),
                               AnalyticsApiTypes::Varnel | AnalyticsApiTypes::Engine);
    SendAdjustEvent(mediaSource, a);
    AnalyticsHelper::SetAttribution(mediaSource, a);
}

} // namespace

// Only stores the settings. The user id is not read until Initialize, so a SetUserId call before
// that still takes effect.
VarnelAnalyticsApi::VarnelAnalyticsApi(std::string userId, std::string endpoint, std::string mirror)
    : _userId(std::move(userId)), _endpoint(std::move(endpoint)), _mirror(std::move(mirror)) {}

// Builds and starts the client, then replays the user properties that were set before it existed.
// Nothing is awaited, so all of this is done by the time the call returns.
Task<> VarnelAnalyticsApi::Initialize() {
    QztParameters parameters{
        .AppName = Constants::AnalyticsAppName,
        .UserId = _userId,
        .Platform = Constants::GetCurrentPlatformType(),
        .Version = Constants::ClientVersion().ToString(),
        .Environment = "prod",
        .Uri = _endpoint,
    };
    if (!_mirror.empty())
        parameters.Mirrors.push_back(_mirror);
    // An empty endpoint still gets a client, but a disabled one, so the other methods need no case
    // of their own for it.
    _qztClient = std::make_shared<QztClient>(std::move(parameters), QztConfig{.Enabled = !_endpoint.empty()});
    _qztClient->Start();
    session::GameLoopHelper::AddOnSuspendedListener(Bind<&QztClient::Save>(_qztClient.get()));

    // The exchange empties the queue before the replay starts, and the loop walks the old contents
    // in the order they were set. If a key was queued twice, its later value is therefore applied
    // last.
    for (const TextMap::Pair& property : std::exchange(_queuedUserProperties, {}))
        Log::Guarded([&] { _qztClient->UpdateUserInfo(property.first, property.second); });
    return {};
}

void VarnelAnalyticsApi::SendEventInternal(const AnalyticEventData& eventData) {
    TextMap parameters = eventData.Params();
    // An event that brings its own "qzt_g_seed" keeps it. Otherwise the player's seed is added,
    // provided the progress exists.
    if (GameSession::HasPlayerProgress() && !parameters.Find("qzt_g_seed"))
        parameters.Set("qzt_g_seed", GameSession::GetPlayerProgress().UserSeed);
    Required(_qztClient).LogEvent(eventData.EventId(), std::move(parameters));
}

void VarnelAnalyticsApi::SetUserProperty(std::string_view key, const AnalyticValue& value) {
    if (!value.Text)
        Log::Error("[QZT] SetUserProperty where key: {} value is null", key);
    else if (_qztClient)
        _qztClient->UpdateUserInfo(key, *value.Text);
    else
        _queuedUserProperties.emplace_back(key, *value.Text);
}

void VarnelAnalyticsApi::OnSessionStart() {
    Required(_qztClient).StartNewSession();
}

// Starts the service with this object's callbacks and finishes once the service reports itself
// enabled, so whoever awaits the task waits for that too.
Task<> AdjustAnalyticsApi::Initialize() {
    namespace Settings = session::BuildSettings;
    // Set before Start, so that an answer given from inside Start is not overwritten with Pending.
    _initState = InitState::Pending;
    _service.Start({
        .AppToken = Constants::Instance().UseGreenSkin ? Settings::AttributionTokenGreen : Settings::AttributionToken,
        .SessionParameters = {{"user_id", _userId}},
        .AttributionChanged = Bind<&ReportAttribution>(),
        .DeferredDeeplink = Bind<&LogDeeplink>(),
        .EventSuccess = Bind<&LogEventSuccess>(),
        .EventFailure = Bind<&LogEventFailure>(),
        .SessionSuccess = Bind<&AdjustAnalyticsApi::OnSessionSuccess>(this),
        .SessionFailure = Bind<&AdjustAnalyticsApi::OnSessionFailure>(this),
    });
    Log::Warning("[ADJUST] Wait INIT");
    co_await WaitUntil({this, [this] { return _service.IsEnabled(); }});
    // An enabled service counts as success without any session reply. The local service never
    // sends one, so without this line its events would all be dropped.
    _initState = InitState::Succeed;
}

void AdjustAnalyticsApi::SendEventInternal(const AnalyticEventData& eventData) {
    if (_initState == InitState::Succeed)
        _service.TrackEvent(eventData.EventId(), eventData.Params());
}

// The state changes first, so events flow even if storing the id throws. The exception is caught
// here to keep it from passing back into the service that made the call.
void AdjustAnalyticsApi::OnSessionSuccess(const AttributionReply& reply) {
    _initState = InitState::Succeed;
    Log::Warning("[ADJUST] Wait INIT SUCCEED");
    try {
        AnalyticsHelper::SetUserProperty("adjust_id", reply.Adid);
    } catch (const std::exception& error) {
        Log::Error("Collection ADID error: {}", error.what());
    }
}

void AdjustAnalyticsApi::OnSessionFailure(const AttributionReply& reply) {
    Log::Warning("[ADJUST] Session failure: adid: {} message: {} timestamp: {} willRetry: {}", reply.Adid,
                 reply.Message, reply.Timestamp, FlagText(reply.WillRetry));
    // Events are dropped from here on, until a later session success sets the state back.
    // WillRetry is logged but does not affect the state.
    _initState = InitState::Failed;
}

// A service that is already initialised is just activated. Otherwise activation is left to
// OnInitAnswered, so the state logged at the end can still be false while the answer is
// outstanding.
Task<> FacebookAnalyticsApi::Initialize() {
    Log::Warning("[FBook] Start Init");
    if (IsInited())
        _service.ActivateApp();
    else
        _service.Initialize(Bind<&FacebookAnalyticsApi::OnInitAnswered>(this));
    Log::Warning("[FBook] INIT STATE {}", FlagText(IsInited()));
    return {};
}

void FacebookAnalyticsApi::OnInitAnswered() {
    // Records that an answer came, whether good or bad. SendEventInternal uses it to tell a failed
    // start from one still under way.
    _isGetInitCallback = true;
    if (!IsInited())
        return Log::Warning("[FBook] Init Failed");
    Log::Warning("[FBook] INIT SUCCEED");
    _service.ActivateApp();
}

void FacebookAnalyticsApi::SendEventInternal(const AnalyticEventData& eventData) {
    if (IsInited()) {
        Log::Warning("[FBook] SendEvent:{} \n {}", eventData.EventId(), eventData.ToString());
        _service.LogAppEvent(eventData.EventId(), eventData.Params());
    } else if (_isGetInitCallback) {
        // The service has answered but is not initialised, so this event is dropped and serves to
        // trigger another attempt. Before the first answer nothing is requested, which keeps early
        // events from starting a second initialisation beside the first.
        _service.Initialize(Bind<&FacebookAnalyticsApi::OnInitAnswered>(this));
    }
}

} // namespace ember::services
