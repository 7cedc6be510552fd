/*
 * Carries a purchase from the shop's request through the store to the saved grant. A request is
 * recorded and saved, then passed to the store; what the store reports as paid is held until the
 * player has entered the city, then granted, saved and completed, in that order. A purchase that
 * cannot be settled stays held and is tried again later. The events published by the commands come
 * back here to open the reward or failure popup.
 */
#include "shop/store/InappManager.h"

#include "base/Log.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"
#include "shop/screens/RewardPopups.h"
#include "shop/store/InAppsConfig.h"
#include "shop/store/TestStore.h"
#include "ui/UiManager.h"
#include "ui/screens/NoInternetUI.h"

#include <algorithm>

namespace ember::shop {
namespace {

using session::GameSession;

const InAppsConfig& Catalogue() {
    return GameSession::GetConfigs().GetInAppsConfig();
}

bool SaveNow() {
    return GameSession::GetManager<session::PlayerProgressSaveLocalManager>().SavePlayerProgress();
}

void ShowFailure() {
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<ui::NoInternetUI>());
}

} // namespace

InappManager::InappManager(std::shared_ptr<IStore> store) : _store(std::move(store)) {
    GlobalEventManager::Subscribe(*this);
    InitializeStore();
}

void InappManager::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
}

void InappManager::InitializeStore() {
    std::vector<ProductDefinition> products;
    for (const InAppConfig& product : Catalogue().Products())
        products.push_back({product.GetCurrentStoreId(), product.Type(), product.USDPriceDefault()});
    _store->Initialize(std::move(products), this);
}

void InappManager::OnInitialized() {
    // Until this is set, prices come from the configuration and purchase requests are turned away.
    _isInited = true;
    GlobalEventManager::Publish(InappManagerInitializedEvent{});
}

void InappManager::OnInitializeFailed(InitializationFailureReason reason, std::string_view message) {
    _isInited = false;
    Log::Error("[IAP] Initialize Failed {0} reason {1}", message, EnumName(reason));
    GlobalEventManager::Publish(InappManagerInitializeFailedEvent{});
}

std::string InappManager::GetPrice(std::string_view productId) const {
    if (_isInited) {
        if (const std::optional<std::string> price = _store->LocalizedPrice(productId))
            return *price;
        Log::Error("Metadata for product {} not found", productId);
    } else {
        // Seven significant digits hide the float's rounding error and drop trailing zeros: 4.99
        // gives "4.99$" and 5 gives "5$".
        if (const InAppConfig* product = Catalogue().GetSafe(productId))
            return fmt::format("{:.7g}$", product->USDPriceDefault());
        Log::Error("Uknown product id {}", productId);
    }
    return {};
}

void InappManager::OnEvent(const InitiateInAppPurchaseActionEvent& event) {
    if (_store->IsReachable() && _isInited)
        return PurchaseProduct(event.Id, event.ReferrerType, event.ReferrerId, event.Rewards);
    // The request is not queued. Initialization is started again, so that a later press may find
    // the store ready.
    ShowFailure();
    InitializeStore();
}

void InappManager::PurchaseProduct(const std::string& productId, std::string referrerType, std::string referrerId,
                                   session::Rewards rewards) {
    // A product has one record, and a purchase that is held still needs it.
    const auto isHeld = [&] { return std::ranges::count(_heldPurchases, productId, &Purchase::ProductId) > 0; };
    // A new record would overwrite what the held purchase still owes. The held one is settled
    // instead, and even if that succeeds this request buys nothing more.
    if (isHeld()) {
        SettleHeldPurchases();
        if (isHeld())
            ShowFailure();
        return;
    }

    StartInappPurchaseCommand record(productId, std::move(referrerType), std::move(referrerId), std::move(rewards));
    // The record has to be in the progress before it is saved, and saved before the store can take
    // payment. If either step fails the store is not asked; a record left in memory is replaced by
    // the next purchase.
    if (record.TryExecute() && SaveNow())
        return _store->InitiatePurchase(productId);
    Log::Error("The purchase of {} could not be recorded, and was not started", productId);
    ShowFailure();
}

void InappManager::ProcessPurchase(const Purchase& purchase) {
    // The store can report a purchase again, for example after a repeated initialization. Product
    // and transaction are both compared, so the same purchase is held once while two payments for
    // one product stay apart.
    if (std::ranges::find(_heldPurchases, purchase) == _heldPurchases.end())
        _heldPurchases.push_back(purchase);
    SettleHeldPurchases();
}

void InappManager::OnEvent(const session::OnGameStateEnterFinishedEvent& event) {
    if (!event.GameState || !event.GameState->IsCity())
        return;
    // Never reset, so purchases reported after the first visit are settled at once, wherever the
    // player is.
    _hasEnteredCity = true;
    SettleHeldPurchases();
}

void InappManager::SettleHeldPurchases() {
    if (!_hasEnteredCity)
        return;
    // The loop runs over a copy because its body erases from _heldPurchases. Purchases left in the
    // list are tried again at the next report, city entry or attempt to buy the same product.
    for (const Purchase& purchase : std::vector(_heldPurchases)) {
        if (Settle(purchase)) {
            std::erase(_heldPurchases, purchase);
            _store->CompletePurchase(purchase);
        } else {
            Log::Error("The purchase {} of {} stays pending", purchase.TransactionId, purchase.ProductId);
        }
    }
}

bool InappManager::Settle(const Purchase& purchase) {
    const std::string& id = purchase.ProductId;
    // Left pending, so that it can still be granted once the configuration knows the product.
    if (!Catalogue().InAppProductExists(id))
        return false;
    // No record is taken to mean that the rewards are already in the progress. If the grant
    // succeeds but SaveNow fails, the purchase stays held; the next attempt finds no record, skips
    // the grant and only saves again.
    const bool wasGranted = InappRequirementChecks::PendingReferrerExists(id) != PreconditionResult::Ok;
    return (wasGranted || ApplyInappPurchaseCommand(id).TryExecute()) && SaveNow();
}

void InappManager::OnPurchaseFailed(const Purchase& purchase, PurchaseFailureReason reason) {
    // Cancelling is an ordinary outcome and is not logged as an error, but its record is dropped
    // below like the others.
    if (reason != PurchaseFailureReason::UserCancelled)
        Log::Error("Purchase Failed {0} reason {1}", purchase.TransactionId, EnumName(reason));
    // A record left from an earlier run does no harm: the next purchase replaces it.
    if (_hasEnteredCity)
        FailInappPurchaseCommand(purchase.ProductId, reason).Execute();
}

void InappManager::OnEvent(const InAppPurchaseAppliedEvent& event) {
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<PurchaseCompleteUI>(
        std::make_shared<PurchaseCompleteModel>(event.Granted)));
}

void InappManager::OnEvent(const InAppPurchaseFailedEvent&) {
    ShowFailure();
}

Task<> InappLoader::LoadInternal() {
    GameSession::AddManager<InappManager>(std::make_shared<TestStore>());
    return {};
}

} // namespace ember::shop
