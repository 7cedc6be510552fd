#pragma once

#include "session/ConfigBase.h"
#include "shop/store/Store.h"

namespace ember::shop {

// The store knows a product by its store id and the game by its id, so it can be bought only if the two are the same.
class InAppConfig {
public:
    const std::string& Id() const { return _id; }
    ProductType Type() const { return _type; }
    const std::string& GetCurrentAppleId() const { return _appleStoreIdProd; }
    const std::string& GetCurrentStoreId() const { return _googleStoreIdProd; }
    // Shown until the store is ready.
    float USDPriceDefault() const { return _usdPriceDefault; }

private:
    std::string _id;
    ProductType _type = ProductType::Consumable;
    std::string _appleStoreIdProd;
    std::string _googleStoreIdProd;
    float _usdPriceDefault = 0;
    DESCRIBE(InAppConfig, void, _id, _type, _appleStoreIdProd, _googleStoreIdProd, _usdPriceDefault);
};

class InAppsConfig final : public session::ConfigBase {
public:
    const std::vector<InAppConfig>& Products() const { return _products; }
    // The first with that id. For an unknown one, `GetSafe` gives null and `Get` throws.
    const InAppConfig* GetSafe(std::string_view id) const;
    const InAppConfig& Get(std::string_view id) const;
    bool InAppProductExists(std::string_view id) const { return GetSafe(id) != nullptr; }

private:
    std::vector<InAppConfig> _products;
    DESCRIBE(InAppsConfig, ConfigBase, _products);
};

} // namespace ember::shop
