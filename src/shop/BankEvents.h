#pragma once

#include "base/Delegate.h"
#include "base/Describe.h"
#include "session/ItemId.h"

namespace ember::shop {

enum class BankGroupId { Ingame = 1, Inapp = 2 };
DESCRIBE_ENUM(BankGroupId, Ingame, Inapp);

// The part of the shop that sells the item.
constexpr BankGroupId ItemIdToBankGroupId(session::ItemId itemId) {
    return itemId == session::ItemId::Energy ? BankGroupId::Ingame : BankGroupId::Inapp;
}

// From where the player was sent to the shop.
enum class BankSourceType { CityMainUI, CityBuildingBoost, Adventure, Heroes, Battle };
DESCRIBE_ENUM(BankSourceType, CityMainUI, CityBuildingBoost, Adventure, Heroes, Battle);

// Asks the city to open the shop. Either callback may be empty.
struct OpenBankEvent {
    // True once the player has what they came for.
    Delegate<bool()> CheckAutoCompleteBank;
    Action OnBankClose;
    BankGroupId GroupId = BankGroupId::Ingame;
    BankSourceType Source = BankSourceType::CityMainUI;
};

// Comes before the price is taken.
struct BankItemPurchaseCompleteEvent {
    std::string ID;
};

struct BonusBankOfferClaimedEvent {};

struct SnapToBankToGroupEvent {
    BankGroupId GroupId;
};

} // namespace ember::shop
