#pragma once

#include "session/ConfigBase.h"
#include "session/Price.h"
#include "session/Reward.h"

namespace ember::inline engine {
class Sprite;
}

namespace ember::shop {

class BankItemConfigBase {
public:
    const std::string& Id() const { return _id; }
    const Sprite* Icon() const { return _icon; }
    // Applied in this order.
    const session::Rewards& Rewards() const { return _rewards; }

    void OnAfterLoad() { session::RequireEntries(_rewards, "rewards"); }

private:
    std::string _id;
    const Sprite* _icon = nullptr;
    session::Rewards _rewards;
    DESCRIBE(BankItemConfigBase, void, _id, _icon, _rewards);
};

// Bought with another item, as a rule gems.
class IngameBankConfig : public BankItemConfigBase {
public:
    // A text key.
    const std::string& Name() const { return _name; }
    const session::Price& GetPrice() const { return _price; }
    bool MostPopular() const { return _mostPopular; }

private:
    std::string _name;
    session::Price _price;
    bool _mostPopular = false;
    DESCRIBE(IngameBankConfig, BankItemConfigBase, _name, _price, _mostPopular);
};

// Bought through the store.
class InappBankConfig : public BankItemConfigBase {
public:
    // Of a product in `InAppsConfig`.
    const std::string& ProductId() const { return _productId; }

private:
    std::string _productId;
    DESCRIBE(InappBankConfig, BankItemConfigBase, _productId);
};

// What the shop sells in every city, in the order shown. Chests belong to the cities.
class BankConfig final : public session::ConfigBase {
public:
    const std::vector<IngameBankConfig>& IngameBankConfigs() const { return _ingameBankConfigs; }
    const std::vector<InappBankConfig>& InappBankConfigs() const { return _inappBankConfigs; }
    const session::Rewards& BonusBankOfferRewards() const { return _bonusBankOfferRewards; }

    // The first with that id, or null.
    const IngameBankConfig* GetIngameConfig(std::string_view id) const;
    const InappBankConfig* GetInappConfig(std::string_view id) const;

private:
    std::vector<IngameBankConfig> _ingameBankConfigs;
    std::vector<InappBankConfig> _inappBankConfigs;
    session::Rewards _bonusBankOfferRewards;
    DESCRIBE(BankConfig, ConfigBase, _ingameBankConfigs, _inappBankConfigs, _bonusBankOfferRewards);
};

} // namespace ember::shop
