/*
 * Answers each request with a fixed outcome one frame later: starting succeeds, loading finds
 * nothing and showing fails.
 */
#include "shop/ads/AdsService.h"

#include "engine/Waits.h"
#include "foundation/AsyncTaskExtensions.h"

namespace ember::shop {
namespace {

template <class Listener, class Answer>
Task<> AnswerLater(Handle<Listener> listener, Answer answer) {
    // Without this wait the listener would be called back from inside its own request.
    co_await NextFrame();
    // Tested after the wait, since the listener may be destroyed in between.
    if (listener)
        answer(*listener);
}

} // namespace

void NoFillAdsService::Initialize(std::string, bool, Handle<IAdsInitializationListener> listener) {
    SafeForget(AnswerLater(listener, [](auto& to) { to.OnInitializationComplete(); }));
}

void NoFillAdsService::Load(std::string placementId, Handle<IAdsLoadListener> listener) {
    SafeForget(AnswerLater(listener, [=](auto& to) { to.OnAdFailedToLoad(placementId, AdsError::NoFill, "No fill"); }));
}

void NoFillAdsService::Show(std::string placementId, Handle<IAdsShowListener> listener) {
    SafeForget(
        AnswerLater(listener, [=](auto& to) { to.OnAdShowFailure(placementId, AdsError::NotReady, "Not loaded"); }));
}

} // namespace ember::shop
