#pragma once

#include "base/Describe.h"
#include "base/Handle.h"

#include <optional>
#include <string>

// What the game needs of a purchasing service. A store answers on the main thread, and never inside the call.
namespace ember::shop {

enum class ProductType { Consumable, NonConsumable, Subscription };
DESCRIBE_ENUM(ProductType, Consumable, NonConsumable, Subscription);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
DESCRIBE_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);

enum class PurchaseFailureReason { PurchasingUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined, Unknown };
DESCRIBE_ENUM(PurchaseFailureReason, PurchasingUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined,
              Unknown);

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
    // For a store that has no price list of its own.
    float UsdPrice = 0;
};

struct Purchase {
    std::string ProductId;
    // Empty when nothing was paid.
    std::string TransactionId;
    DESCRIBE(Purchase, void, ProductId, TransactionId);

    bool operator==(const Purchase&) const = default;
};

class IStoreListener {
public:
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, std::string_view message) = 0;
    // It has been paid for, and is reported again in every run until `IStore::CompletePurchase`.
    virtual void ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const Purchase& purchase, PurchaseFailureReason reason) = 0;

protected:
    virtual ~IStoreListener() = default;
};

class IStore : public Object {
public:
    virtual bool IsReachable() const = 0;
    virtual void Initialize(std::vector<ProductDefinition> products, Handle<IStoreListener> listener) = 0;
    // In the player's language and currency. None for a product that was not registered.
    virtual std::optional<std::string> LocalizedPrice(std::string_view productId) const = 0;
    virtual void InitiatePurchase(std::string productId) = 0;
    virtual void CompletePurchase(const Purchase& purchase) = 0;
};

namespace PurchasingConstants {

inline constexpr bool IsSupportedPlatform = true;

} // namespace PurchasingConstants
} // namespace ember::shop
