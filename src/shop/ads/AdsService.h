/*
 * Sets the boundary between the game and an advertisement service: requests go in through
 * IAdsService, and answers come back through a separate listener for each kind of request. The
 * service is started first, then a placement is loaded and shown. Load and show answers carry the
 * placement's id, so a listener can tell which request they belong to.
 */
#pragma once

#include "base/Describe.h"
#include "base/Handle.h"

#include <string>

// What the game needs of a rewarded-advertisement service. Each call gets exactly one outcome, on a later frame.
namespace ember::shop {

// NoFill is the answer to a load that finds no advertisement, NotReady to showing one that was not
// loaded.
enum class AdsError { Unknown, NoConnection, NoFill, NotReady };
DESCRIBE_ENUM(AdsError, Unknown, NoConnection, NoFill, NotReady);

enum class AdCompletionState { Skipped, Completed, Unknown };
DESCRIBE_ENUM(AdCompletionState, Skipped, Completed, Unknown);

class IAdsInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsError error, std::string_view message) = 0;

protected:
    // Protected, so a service cannot delete a listener through this interface; the listener's
    // owner does that.
    virtual ~IAdsInitializationListener() = default;
};

class IAdsLoadListener {
public:
    virtual void OnAdLoaded(std::string_view placementId) = 0;
    virtual void OnAdFailedToLoad(std::string_view placementId, AdsError error, std::string_view message) = 0;

protected:
    virtual ~IAdsLoadListener() = default;
};

class IAdsShowListener {
public:
    // Ends the showing even if the player skipped it, so look at `state` before treating it as
    // watched.
    virtual void OnAdShowComplete(std::string_view placementId, AdCompletionState state) = 0;
    virtual void OnAdShowFailure(std::string_view placementId, AdsError error, std::string_view message) = 0;
    // Start and click are progress reports that do not end the request, so a listener may leave
    // them out.
    virtual void OnAdShowStart(std::string_view /*placementId*/) {}
    virtual void OnAdShowClick(std::string_view /*placementId*/) {}

protected:
    virtual ~IAdsShowListener() = default;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void Initialize(std::string gameId, bool testMode, Handle<IAdsInitializationListener> listener) = 0;
    virtual void Load(std::string placementId, Handle<IAdsLoadListener> listener) = 0;
    virtual void Show(std::string placementId, Handle<IAdsShowListener> listener) = 0;
};

// The desktop's service: it starts, and never has an advertisement.
class NoFillAdsService final : public IAdsService {
public:
    void Initialize(std::string gameId, bool testMode, Handle<IAdsInitializationListener> listener) override;
    void Load(std::string placementId, Handle<IAdsLoadListener> listener) override;
    void Show(std::string placementId, Handle<IAdsShowListener> listener) override;
};

} // namespace ember::shop
