#pragma once

#include "base/Describe.h"

#include <string>

namespace ember::session {

// What the player owns outside any city. The names are saved.
enum class ItemId { Gem, Energy };
DESCRIBE_ENUM(ItemId, Gem, Energy);

enum class ItemChangeReason {
    Default,
    Cheat,
    Initial,
    BankItemBuy,
    Inapp,
    FreeBankOffer,
    AdBankOffer,
    Gacha,
    Quest,
    Adventure,
    City,
    EnergyGeneration,
    BattleWin,
    BattleStart,
    FreeEnergy,
    Tutorial,
};
DESCRIBE_ENUM(ItemChangeReason, Default, Cheat, Initial, BankItemBuy, Inapp, FreeBankOffer, AdBankOffer, Gacha, Quest,
              Adventure, City, EnergyGeneration, BattleWin, BattleStart, FreeEnergy, Tutorial);

// The item's name, or the number of an id that has none.
std::string ToString(ItemId id);
// Throws unless the text is exactly an item's name.
ItemId ToItemIdType(std::string_view name);

} // namespace ember::session
