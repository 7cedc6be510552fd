#pragma once

#include "base/Task.h"
#include "shop/store/Store.h"

namespace ember::shop {

// The desktop's store. It charges nothing, and its dialog says so, but it behaves as a real one: it takes a moment, and
// keeps a purchase in a file until told that it is complete.
class TestStore final : public IStore {
public:
    static constexpr char FileName[] = "TestStorePurchases.json";

    bool IsReachable() const override { return true; }
    void Initialize(std::vector<ProductDefinition> products, Handle<IStoreListener> listener) override;
    std::optional<std::string> LocalizedPrice(std::string_view productId) const override;
    void InitiatePurchase(std::string productId) override;
    void CompletePurchase(const Purchase& purchase) override;

private:
    Task<> Connect();
    Task<> Sell(std::string productId);
    void Pay(const Purchase& purchase);
    void Load();

    std::vector<ProductDefinition> _products;
    Handle<IStoreListener> _listener;
    std::vector<Purchase> _unfinished;
};

} // namespace ember::shop
