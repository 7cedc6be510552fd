#pragma once

#include "base/Task.h"
#include "services/analytics/AnalyticEventData.h"
#include "services/analytics/OutsideServices.h"

namespace ember::services {

class QztClient;

// Forwards the game's analytics to one outside service. The analytics manager owns them all.
class BaseAnalyticsApi : public Object {
public:
    virtual AnalyticsApiTypes Type() const = 0;
    // Start-up waits for it.
    virtual Task<> Initialize() = 0;
    void SendEvent(const AnalyticEventData& eventData) { SendEventInternal(eventData); }
    virtual void SetUserId(std::string /*userId*/) {}
    virtual void SetUserProperty(std::string_view /*key*/, const AnalyticValue& /*value*/) {}
    virtual void OnSessionStart() {}

private:
    virtual void SendEventInternal(const AnalyticEventData& eventData) = 0;
};

// Our own event journal. With no endpoint its client drops what it would have sent.
class VarnelAnalyticsApi final : public BaseAnalyticsApi {
public:
    VarnelAnalyticsApi(std::string userId, std::string endpoint, std::string mirror);

    AnalyticsApiTypes Type() const override { return AnalyticsApiTypes::Varnel; }
    Task<> Initialize() override;
    void SetUserId(std::string userId) override { _userId = std::move(userId); }
    void SetUserProperty(std::string_view key, const AnalyticValue& value) override;
    void OnSessionStart() override;

private:
    void SendEventInternal(const AnalyticEventData& eventData) override;

    std::string _userId;
    std::string _endpoint;
    std::string _mirror;
    std::vector<TextMap::Pair> _queuedUserProperties;
    std::shared_ptr<QztClient> _qztClient;
};

// Install attribution. Events are dropped unless its service is working.
class AdjustAnalyticsApi final : public BaseAnalyticsApi {
public:
    AdjustAnalyticsApi(std::string userId, IAttributionService& service)
        : _userId(std::move(userId)), _service(service) {}

    AnalyticsApiTypes Type() const override { return AnalyticsApiTypes::Adjust; }
    Task<> Initialize() override;

private:
    enum class InitState { None, Pending, Succeed, Failed };

    void SendEventInternal(const AnalyticEventData& eventData) override;
    void OnSessionSuccess(const AttributionReply& reply);
    void OnSessionFailure(const AttributionReply& reply);

    std::string _userId;
    IAttributionService& _service;
    InitState _initState = InitState::None;
};

// A social network's app events. Events are dropped until its service is initialised, which start-up does not await.
class FacebookAnalyticsApi final : public BaseAnalyticsApi {
public:
    explicit FacebookAnalyticsApi(ISocialEventsService& service) : _service(service) {}

    AnalyticsApiTypes Type() const override { return AnalyticsApiTypes::Facebook; }
    Task<> Initialize() override;
    bool IsInited() const { return _service.IsInitialized(); }

private:
    void SendEventInternal(const AnalyticEventData& eventData) override;
    void OnInitAnswered();

    ISocialEventsService& _service;
    bool _isGetInitCallback = false;
};

} // namespace ember::services
