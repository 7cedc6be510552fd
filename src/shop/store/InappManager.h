#pragma once

#include "session/GameStateBase.h"
#include "session/IManager.h"
#include "session/loading/GameLoaderBase.h"
#include "shop/store/InappCommands.h"

namespace ember::shop {

// Asks for a purchase. The referrer is the place that sells the product, and what it is called there.
struct InitiateInAppPurchaseActionEvent {
    std::string Id;
    std::string ReferrerType;
    std::string ReferrerId;
    session::Rewards Rewards;
};

struct InappManagerInitializedEvent {};
struct InappManagerInitializeFailedEvent {};

// Stands between the game and the store, so that whatever is paid for is granted exactly once, wherever the game stops:
// what to grant is saved before the store is asked, and the grant is saved before the store is told.
class InappManager final : public session::IManager,
                           public IStoreListener,
                           public ISubscriber<InitiateInAppPurchaseActionEvent, InAppPurchaseAppliedEvent,
                                              InAppPurchaseFailedEvent, session::OnGameStateEnterFinishedEvent> {
public:
    // The configurations must be loaded; the player's progress need not be.
    explicit InappManager(std::shared_ptr<IStore> store);
    void Dispose() override;

    bool IsInited() const { return _isInited; }
    // The store's, or the default while that is not ready. Empty, with an error, for an unknown product.
    std::string GetPrice(std::string_view productId) const;
    void PurchaseProduct(const std::string& productId, std::string referrerType, std::string referrerId,
                         session::Rewards rewards);

private:
    void InitializeStore();
    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason, std::string_view message) override;
    void ProcessPurchase(const Purchase& purchase) override;
    void OnPurchaseFailed(const Purchase& purchase, PurchaseFailureReason reason) override;

    void OnEvent(const InitiateInAppPurchaseActionEvent& event) override;
    void OnEvent(const InAppPurchaseAppliedEvent& event) override;
    void OnEvent(const InAppPurchaseFailedEvent& event) override;
    void OnEvent(const session::OnGameStateEnterFinishedEvent& event) override;

    void SettleHeldPurchases();
    bool Settle(const Purchase& purchase);

    std::shared_ptr<IStore> _store;
    bool _isInited = false;
    bool _hasEnteredCity = false;
    // Paid for, and not yet granted and saved.
    std::vector<Purchase> _heldPurchases;
};

// Does not wait for the store.
class InappLoader final : public session::GameLoaderBase {
public:
    InappLoader() : GameLoaderBase("InappLoader") {}

private:
    Task<> LoadInternal() override;
};

} // namespace ember::shop
