/*
 * Looks up the shop's items by id, with one linear search that serves both lists.
 */
#include "shop/BankConfig.h"

#include <algorithm>

namespace ember::shop {
namespace {

template <class Item>
const Item* FindById(const std::vector<Item>& items, std::string_view id) {
    const auto found = std::ranges::find(items, id, &Item::Id);
    // Points into the vector, so it holds only while the configuration's items stay in place.
    return found == items.end() ? nullptr : &*found;
}

} // namespace

const IngameBankConfig* BankConfig::GetIngameConfig(std::string_view id) const {
    return FindById(_ingameBankConfigs, id);
}

const InappBankConfig* BankConfig::GetInappConfig(std::string_view id) const {
    return FindById(_inappBankConfigs, id);
}

} // namespace ember::shop
