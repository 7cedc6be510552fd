/*
 * Takes rewarded advertisements through starting the service, loading a placement, showing it and
 * reporting the result. Each stage keeps what the service's callbacks tell it: the manager whether
 * the service has started, a loader for each placement its load status, and a shower the outcome
 * of one showing. Tasks wait on that state and go on once a callback has changed it. Those waits
 * hold the manager's lifetime token, which Dispose cancels.
 */
#include "shop/ads/AdsServiceManager.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "foundation/AsyncTaskExtensions.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/BuildSettings.h"
#include "shop/screens/BankUI.h"

#include <algorithm>

namespace ember::shop {

using AdsConstants::Rewarded_Android;

void AdsLoader::Load(IAdsService& service) {
    // Set before the request, so that Loading cannot overwrite an answer.
    _status = Status::Loading;
    service.Load(_placementId, this);
}

void AdsLoader::OnAdLoaded(std::string_view placementId) {
    if (placementId != _placementId)
        return;
    _status = Status::Succeed;
    GlobalEventManager::Publish(AdsPlacementLoadedEvent{_placementId});
}

void AdsLoader::OnAdFailedToLoad(std::string_view placementId, AdsError, std::string_view) {
    if (placementId == _placementId)
        _status = Status::Failed;
}

Task<AdsShowStatus> AdsShower::Show(IAdsService* service, CancellationToken token) {
    // Marks the showing as running before the service is asked, so the wait below ends on this
    // showing's answer.
    _status = AdsShowStatus::Showing;
    service->Show(_placementId, this);
    co_await WaitUntil(Bind<&AdsShower::Done>(this), token);
    co_return _status;
}

void AdsShower::OnAdShowComplete(std::string_view placementId, AdCompletionState state) {
    Log::Info("The advertisement {} has ended: {}", placementId, EnumName(state));
    // An Unknown end counts as failed, so Complete is given for Completed alone.
    _status = state == AdCompletionState::Completed ? AdsShowStatus::Complete
              : state == AdCompletionState::Skipped ? AdsShowStatus::Cancelled
                                                    : AdsShowStatus::Failed;
}

void AdsShower::OnAdShowFailure(std::string_view placementId, AdsError error, std::string_view message) {
    Log::Info("Error showing Ad Unit {}: {} - {}", placementId, EnumName(error), message);
    _status = AdsShowStatus::Failed;
}

AdsServiceManager::AdsServiceManager(std::shared_ptr<IAdsService> service) : _service(std::move(service)) {
    GlobalEventManager::Subscribe(*this);
    SafeForget(Initialize());
}

// Undoes the constructor's subscription and cancels the waits for starting, retrying and showing.
void AdsServiceManager::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
    _lifetime.Cancel();
}

Task<> AdsServiceManager::Initialize() {
    InitializeAdsService();
    // Lasts through failed starts: each failure sets off a retry, and this wait ends once one
    // succeeds.
    co_await WaitUntil(Bind<&AdsServiceManager::IsInited>(this), _lifetime.Token());
    Load(Rewarded_Android);
}

void AdsServiceManager::InitializeAdsService() {
    Log::Info("Starting the advertisement service");
    _service->Initialize(session::BuildSettings::AdsGameId, AdsConstants::TestMode, this);
}

void AdsServiceManager::OnInitializationComplete() {
    _isInited = true;
    Log::Info("The advertisement service is ready");
}

void AdsServiceManager::OnInitializationFailed(AdsError error, std::string_view message) {
    _isInited = false;
    Log::Info("The advertisement service did not start: {} - {}", EnumName(error), message);
    SafeForget(RetryInitialization());
}

Task<> AdsServiceManager::RetryInitialization() {
    // If the new try fails, OnInitializationFailed brings control back here, so tries go on at
    // this interval without a limit until one succeeds or the token is cancelled.
    co_await Delay(RetrySeconds, _lifetime.Token());
    InitializeAdsService();
}

void AdsServiceManager::OnEvent(const ui::UIShowEvent& event) {
    // The cast gives null for other screens and for a null Ui, so neither starts a load.
    if (dynamic_cast<BankUI*>(event.Ui))
        Load(Rewarded_Android);
}

void AdsServiceManager::OnEvent(const session::OnGameStateEnterFinishedEvent& event) {
    if (event.GameState && event.GameState->IsCity())
        Load(Rewarded_Android);
}

const AdsLoader* AdsServiceManager::FindLoader(std::string_view placementId) const {
    const auto found = std::ranges::find(_loaders, placementId, &AdsLoader::PlacementId);
    return found == _loaders.end() ? nullptr : found->get();
}

bool AdsServiceManager::IsLoadedPlacement(std::string_view placementId) const {
    const AdsLoader* loader = FindLoader(placementId);
    return loader && loader->IsLoaded();
}

void AdsServiceManager::Load(std::string placementId) {
    // A placement has at most one loader, so repeated calls from the events do not ask the service
    // again. The loader sits behind a unique_ptr, which keeps its address steady for the service
    // when the vector grows.
    if (!FindLoader(placementId))
        _loaders.emplace_back(std::make_unique<AdsLoader>(std::move(placementId)))->Load(*_service);
}

void AdsServiceManager::ReLoad(std::string placementId) {
    // The old loader must go first, since Load does nothing while one exists for the placement.
    std::erase_if(_loaders, [&](const auto& loader) { return loader->PlacementId() == placementId; });
    Load(std::move(placementId));
}

bool AdsServiceManager::CanShowPlacement(std::string_view placementId) const {
    // Allows one showing at a time: a second is refused until the current shower is done.
    return _isInited && IsLoadedPlacement(placementId) && (!_shower || _shower->Done());
}

Task<AdsShowStatus> AdsServiceManager::Show(std::string placementId, AdsConstants::Source source) {
    if (!CanShowPlacement(placementId))
        co_return AdsShowStatus::Failed;

    // A new shower for each showing, so an earlier outcome cannot be taken for this one.
    _shower = std::make_shared<AdsShower>(placementId);
    const AdsShowStatus result = co_await _shower->Show(_service.get(), _lifetime.Token());
    // Published for every outcome of a showing that was begun; a request refused above returns
    // Failed without an event or analytics.
    GlobalEventManager::Publish(AdsShowCompleteEvent{result});
    if (result == AdsShowStatus::Complete) {
        ReLoad(Rewarded_Android);
        services::AnalyticsHelper::AdShowSucceess(placementId, source);
    } else {
        services::AnalyticsHelper::AdShowFailed(placementId, source, result);
    }
    co_return result;
}

} // namespace ember::shop
