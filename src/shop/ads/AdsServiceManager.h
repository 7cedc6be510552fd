#pragma once

#include "session/GameStateBase.h"
#include "session/IManager.h"
#include "shop/ads/AdsService.h"
#include "ui/UiEvents.h"

namespace ember::shop {

namespace AdsConstants {

// The only placement.
inline constexpr char Rewarded_Android[] = "Rewarded_Android";
inline constexpr bool TestMode = false;

// What the player watches for.
enum class Source { BuyEnergy, BankCrystalOffer, BankGacha };
DESCRIBE_ENUM(Source, BuyEnergy, BankCrystalOffer, BankGacha);

} // namespace AdsConstants

// One attempt to load one placement.
class AdsLoader final : public Object, public IAdsLoadListener {
public:
    enum class Status { None, Loading, Succeed, Failed };

    explicit AdsLoader(std::string placementId) : _placementId(std::move(placementId)) {}

    const std::string& PlacementId() const { return _placementId; }
    bool Done() const { return _status == Status::Succeed || _status == Status::Failed; }
    bool IsLoaded() const { return _status == Status::Succeed; }
    void Load(IAdsService& service);

private:
    void OnAdLoaded(std::string_view placementId) override;
    void OnAdFailedToLoad(std::string_view placementId, AdsError error, std::string_view message) override;

    std::string _placementId;
    Status _status = Status::None;
};

enum class AdsShowStatus { None, Showing, Complete, Cancelled, Failed };
DESCRIBE_ENUM(AdsShowStatus, None, Showing, Complete, Cancelled, Failed);

// One show.
class AdsShower final : public Object, public IAdsShowListener {
public:
    explicit AdsShower(std::string placementId) : _placementId(std::move(placementId)) {}

    bool Done() const { return _status != AdsShowStatus::None && _status != AdsShowStatus::Showing; }
    Task<AdsShowStatus> Show(IAdsService* service, CancellationToken token);

private:
    void OnAdShowComplete(std::string_view placementId, AdCompletionState state) override;
    void OnAdShowFailure(std::string_view placementId, AdsError error, std::string_view message) override;

    std::string _placementId;
    AdsShowStatus _status = AdsShowStatus::None;
};

struct AdsPlacementLoadedEvent {
    std::string PlacementId;
};

struct AdsShowCompleteEvent {
    AdsShowStatus Result;
};

// Starts the advertisement service, for as long as that takes, and keeps the placement loaded. A load that fails is
// not tried again. It grants nothing: whoever awaits `Show` gives the reward for `Complete`.
class AdsServiceManager final : public session::IManager,
                                public IAdsInitializationListener,
                                public ISubscriber<ui::UIShowEvent, session::OnGameStateEnterFinishedEvent> {
public:
    static constexpr float RetrySeconds = 5;

    explicit AdsServiceManager(std::shared_ptr<IAdsService> service);
    void Dispose() override;

    bool IsInited() const { return _isInited; }
    bool CanShowPlacement(std::string_view placementId) const;
    // `Failed` at once, and with no news, when it cannot be shown.
    Task<AdsShowStatus> Show(std::string placementId, AdsConstants::Source source);

private:
    Task<> Initialize();
    void InitializeAdsService();
    Task<> RetryInitialization();
    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsError error, std::string_view message) override;

    void OnEvent(const ui::UIShowEvent& event) override;
    void OnEvent(const session::OnGameStateEnterFinishedEvent& event) override;

    const AdsLoader* FindLoader(std::string_view placementId) const;
    bool IsLoadedPlacement(std::string_view placementId) const;
    void Load(std::string placementId);
    void ReLoad(std::string placementId);

    std::shared_ptr<IAdsService> _service;
    bool _isInited = false;
    // At most one for a placement.
    std::vector<std::unique_ptr<AdsLoader>> _loaders;
    // The latest.
    std::shared_ptr<AdsShower> _shower;
    CancellationSource _lifetime;
};

} // namespace ember::shop
